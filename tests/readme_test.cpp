// The README tells what is true: each command it shows is there (and
// ./demo --help answers, naming every program the README tells how to
// play), each key it lists is one the key scripts name, with each
// program's own key map as the window gives it, and each window key is one
// the window takes. Every link of the README and of docs/ leads to a file,
// and every program or script their commands run is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/program_keymaps.h"
#include "platform/settings.h"
#include "platform/usage.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = DEMO_SOURCE_DIR;

std::string readText(const fs::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The lines of the code blocks (indented by four spaces), without their remarks.
std::vector<std::string> commandLines(const std::string& text)
{
    std::vector<std::string> out;
    for (const std::string& line : lines(text)) {
        if (!line.starts_with("    ") || line.starts_with("     ")) continue;
        out.push_back(line.substr(4, line.find(" #") == std::string::npos ? std::string::npos : line.find(" #") - 4));
    }
    return out;
}

// The words of a command line, without the shell's punctuation after them.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        while (!word.empty() && (word.back() == ';' || word.back() == ')')) word.pop_back();
        out.push_back(word);
    }
    return out;
}

// The rows of the table whose header row is `header`, each as its cells.
std::vector<std::vector<std::string>> tableRows(const std::string& text, const std::string& header)
{
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> all = lines(text);
    std::size_t i = 0;
    while (i < all.size() && all[i] != header) ++i;
    for (i += 2; i < all.size() && all[i].starts_with("|"); ++i) {
        std::vector<std::string> cells;
        std::string cell;
        for (char c : all[i].substr(1)) {
            if (c != '|') {
                cell += c;
                continue;
            }
            cells.push_back(cell.substr(1, cell.size() - 2));
            cell.clear();
        }
        rows.push_back(cells);
    }
    return rows;
}

// What `text` holds between `opening` and `closing`, each time.
std::vector<std::string> enclosed(const std::string& text, const std::string& opening, char closing)
{
    std::vector<std::string> out;
    for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
        at += opening.size();
        const std::size_t end = text.find(closing, at);
        if (end == std::string::npos) break;
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

std::vector<std::string> backticked(const std::string& text) { return enclosed(text, "`", '`'); }

// A key map as its pairs of host and PC key, in any order.
std::set<std::pair<platform::PcKey, platform::PcKey>> pairs(const std::vector<platform::KeyMapping>& map)
{
    std::set<std::pair<platform::PcKey, platform::PcKey>> out;
    for (const platform::KeyMapping& m : map) out.insert({m.host, m.pc});
    return out;
}

class Readme : public ::testing::Test {
protected:
    std::string readme = readText(kRoot / "README.md");
    std::vector<std::vector<std::string>> programs =
        tableRows(readme, "| program | what it does | keys |");
};

TEST_F(Readme, CommandsAreThereAndDemoHelpNamesEveryProgram)
{
    ASSERT_EQ(programs.size(), 6u) << "the README's table of the programs";
    int shown = 0;
    for (const std::string& line : commandLines(readme)) {
        const std::vector<std::string> w = words(line);
        if (w.empty() || !w[0].starts_with("./")) continue;
        ++shown;
        const fs::path command = kRoot / w[0].substr(2);
        EXPECT_TRUE(fs::is_regular_file(command) && (fs::status(command).permissions() & fs::perms::owner_exec) !=
                                                         fs::perms::none)
            << line;
        if (w[0] == "./demo" && w.size() > 1 && !w[1].starts_with("-") && w[1] != "web") {
            EXPECT_TRUE(fs::exists(fs::path(DEMO_BIN_DIR) / w[1])) << line << ": no such program";
        }
    }
    EXPECT_GE(shown, 2) << "./demo and ./check";

    const ScratchDir scratch(currentTestLabel());
    const std::string command = "cd '" + kRoot.string() + "' && ./demo --help >'" + (scratch / "help").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string help = readText(scratch / "help");
    for (const auto& row : programs) {
        const std::string name = backticked(row.at(0)).at(0);
        EXPECT_NE(help.find("  " + name + " "), std::string::npos) << "./demo --help does not name " << name;
    }
}

TEST_F(Readme, ProgramKeysAreKeyScriptNamesAndTheMapsTheWindowGives)
{
    for (const auto& row : programs) {
        const std::string program = backticked(row.at(0)).at(0);
        const std::vector<platform::KeyMapping> expected = platform::programKeyMap(platform::Settings{}, program);
        int maps = 0;
        for (const std::string& key : backticked(row.at(2))) {
            if (key.find('=') == std::string::npos) {
                EXPECT_NO_THROW(platform::parseKeyScript("100:" + key)) << program << ": `" << key << "`";
                continue;
            }
            ++maps;
            EXPECT_EQ(pairs(platform::parseKeyMap(key)), pairs(expected)) << program << ": `" << key << "`";
        }
        EXPECT_EQ(maps, expected.empty() ? 0 : 1) << program << ": its key map as the window gives it";
    }
}

TEST_F(Readme, WindowKeysAreThoseTheHelpGives)
{
    const std::string_view usage = platform::usageText();
    const std::string windowKeys(usage.substr(usage.find("Keys of the window itself:")));
    const auto rows = tableRows(readme, "| key | what it does |");
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows)
        EXPECT_NE(windowKeys.find("  " + row.at(0)), std::string::npos) << row.at(0) << " is no key of the window's";
}

TEST(Docs, LinksLeadToFilesAndCommandsRunWhatIsThere)
{
    std::vector<fs::path> pages{kRoot / "README.md"};
    for (const auto& entry : fs::directory_iterator(kRoot / "docs"))
        if (entry.path().extension() == ".md") pages.push_back(entry.path());
    for (const fs::path& page : pages) {
        const std::string text = readText(page);
        std::vector<std::string> targets = enclosed(text, "](", ')');
        for (const std::string& source : enclosed(text, "src=\"", '"')) targets.push_back(source);
        for (std::string target : targets) {
            target = target.substr(0, target.find('#'));
            if (target.empty() || target.starts_with("http")) continue;
            EXPECT_TRUE(fs::exists(page.parent_path() / target)) << page.filename() << ": " << target;
        }
        for (const std::string& line : commandLines(text))
            for (const std::string& word : words(line)) {
                for (const std::string bin : {"../bin/", "build/bin/"})
                    if (word.starts_with(bin)) {
                        EXPECT_TRUE(fs::exists(fs::path(DEMO_BIN_DIR) / word.substr(bin.size())))
                            << page.filename() << ": " << line;
                    }
                if (word.starts_with("scripts/") || word.starts_with("./")) {
                    EXPECT_TRUE(fs::exists(kRoot / word)) << page.filename() << ": " << line;
                }
            }
    }
}

}  // namespace
