#include "console.h"

#include <cstdint>
#include <cstdio>

#include "platform/dos.h"
#include "platform/machine.h"

namespace kavdemo {

namespace {

constexpr std::uint8_t kTextMode = 0x03, kGraphicsMode = 0x13;

std::uint8_t currentMode()
{
    dos::REGS regs;
    regs.ax = 0x0F00;
    dos::int86(0x10, regs, regs);
    return static_cast<std::uint8_t>(regs.ax & 0xFF);
}

void setMode(std::uint8_t mode)
{
    dos::REGS regs;
    regs.ax = mode;
    dos::int86(0x10, regs, regs);
}

}  // namespace

void consoleText(std::string_view text)
{
    platform::consoleWrite(text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void consoleLine(std::string_view text)
{
    consoleText(text);
    consoleText("\n");
}

void showPrompt(std::string_view prompt)
{
    if (currentMode() != kTextMode) setMode(kTextMode);  // a program left the graphics mode
    platform::consoleWrite("\n");
    platform::consoleWrite(prompt);
}

void clearScreen()
{
    if (currentMode() == kGraphicsMode) dos::farmemset(dos::videoMemory().first(320 * 200), 0);
    else setMode(kTextMode);  // the text screen cleared, the cursor home
}

void waitForKey()
{
    if (dos::getch() == 0) dos::getch();
}

void ConsoleComputer::print(std::string_view line)
{
    consoleLine(line);
}

void ConsoleComputer::clear()
{
    clearScreen();
}

void ConsoleComputer::pause()
{
    consoleText("Press any key to continue . . .");
    waitForKey();
    consoleLine("");
}

}  // namespace kavdemo
