#include "console.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/cpu.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/show.h"

namespace kavdemo {

namespace {

bool sameName(std::string a, std::string b)
{
    const auto lower = [](std::string& s) {
        for (char& c : s) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    };
    lower(a);
    lower(b);
    return a == b;
}

}  // namespace

void consoleText(std::string_view text)
{
    platform::consoleWrite(text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void showPrompt(std::string_view prompt)
{
    platform::consoleWrite("\n");
    platform::consoleWrite(prompt);
}

std::optional<std::string> ConsoleComputer::readFile(const std::string& name) const
{
    std::filesystem::path folder = platform::showDataFolder();
    if (folder.empty()) folder = ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || !sameName(entry.path().filename().string(), name)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return std::nullopt;
}

void ConsoleComputer::print(std::string_view text) { consoleText(text); }

void ConsoleComputer::clear()
{
    if (dos::biosVideoMode() != dos::kGraphicsMode) return dos::biosSetVideoMode(dos::kTextMode);  // the cursor home too
    dos::farmemset(dos::videoMemory().first(320 * 200), 0);
    platform::state().bios.cursorColumn = 0;
    platform::state().bios.cursorRow = 0;
}

void ConsoleComputer::waitForKey()
{
    if (dos::getch() == 0) dos::getch();
}

std::optional<int> ConsoleComputer::betweenLines()
{
    platform::safePoint();
    return std::nullopt;
}

}  // namespace kavdemo
