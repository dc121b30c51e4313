// The batch language as COMMAND.COM plays it: batch files run on a computer
// whose programs are stand-ins that end with given statuses and whose data
// folder holds given files, with what each prints and runs; and the suite's
// own KAVDEMO.BAT with each exit its programs can take.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/batch.h"

namespace {

using kavdemo::BatchEnd;

// Stand-in programs: each run of a program takes its next status from its
// list (the last one again once the list is used up). Everything the batch
// file prints and runs is written down in order: a program's run as
// "[name]", the rest as the text printed, "<cls>" and "<key>".
class StandIns final : public kavdemo::Computer {
public:
    StandIns(std::map<std::string, std::vector<int>> statuses, std::map<std::string, std::string> files)
        : statuses_(std::move(statuses)), files_(std::move(files))
    {
    }

    bool hasProgram(const std::string& name) const override { return statuses_.contains(name); }
    int run(const std::string& name) override
    {
        log += "[" + name + "]";
        std::vector<int>& list = statuses_.at(name);
        const int status = list.front();
        if (list.size() > 1) list.erase(list.begin());
        return status;
    }
    std::optional<std::string> readFile(const std::string& name) const override
    {
        for (const auto& [file, text] : files_)
            if (sameName(file, name)) return text;
        return std::nullopt;
    }
    void print(std::string_view text) override { log += text; }
    void clear() override { log += "<cls>"; }
    void waitForKey() override { log += "<key>"; }
    std::optional<int> betweenLines() override
    {
        if (++lines == stopAtLine) return 130;
        return std::nullopt;
    }

    std::string log;
    int lines = 0;
    int stopAtLine = 0;

private:
    static bool sameName(std::string a, std::string b)
    {
        for (std::string* s : {&a, &b})
            for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return a == b;
    }
    std::map<std::string, std::vector<int>> statuses_;
    std::map<std::string, std::string> files_;
};

struct Played {
    std::string log;
    BatchEnd end;
};

Played play(std::string_view text, std::map<std::string, std::vector<int>> statuses,
            std::map<std::string, std::string> files = {}, std::vector<std::string> arguments = {})
{
    StandIns computer(std::move(statuses), std::move(files));
    const BatchEnd end = kavdemo::runBatch("SHOW", text, std::move(arguments), computer);
    return {computer.log, end};
}

// Each batch file begins with @echo off unless it is about echoing.
TEST(KavdemoBatch, BatchFilesPrintAndRunAsCommandComPlaysThem)
{
    const std::map<std::string, std::string> files{
        {"OTHER.BAT", "@echo off\necho in other %1\n"},
        {"KAVDEMO.BAT", "@echo off\necho the suite\n"},
        {"README.TXT", "two\r\nlines\r\n\x1a" "after"},
        {"LOOP.BAT", "@echo off\ncall loop\n"},
        {"CHAIN.BAT", "@echo off\nother c\necho never\n"},
    };
    const struct {
        const char* name;
        std::string_view text;
        std::map<std::string, std::vector<int>> statuses;
        std::string log;
        int status;
        std::vector<std::string> arguments = {};
    } cases[] = {
        // Echo.
        {"echo is on at first: each line after the prompt", "echo hi\nver", {},
         "\nC:\\KAVDEMO>echo hi\nhi\n\nC:\\KAVDEMO>ver\n\nKavdemos DOS Version 6.22\n\n", 0},
        {"@ hides its line, echo off the rest", "@echo off\necho hi\nrem quiet", {}, "hi\n", 0},
        {"echo off is echoed itself", "echo off\necho hi", {}, "\nC:\\KAVDEMO>echo off\nhi\n", 0},
        {"a bare echo tells the state", "@echo\n@echo off\necho\necho on\n@echo", {},
         "ECHO is on\nECHO is off\nECHO is on\n", 0},
        {"echo. and the one blank after echo", "@echo off\necho.\necho.dot\necho  two\nEcho Mixed", {},
         "\ndot\n two\nMixed\n", 0},
        // Labels and goto.
        {"goto skips forward, :label and a label's blanks", "@echo off\ngoto : end\necho no\n: end\necho yes", {},
         "yes\n", 0},
        {"goto :label", "@echo off\ngoto :end\necho no\n:end\necho yes", {}, "yes\n", 0},
        {"eight characters count, the first label wins", "@echo off\ngoto latestch\n:latestchanges\necho two\n"
         ":latestch\necho three", {}, "two\nthree\n", 0},
        {"a missing label ends the file where it is met", "@echo off\necho one\ngoto nowhere\necho two", {},
         "one\nLabel not found\n", 0},
        {"a missing label in a branch never taken is no fault", "@echo off\nif errorlevel 1 goto nowhere\necho ok",
         {}, "ok\n", 0},
        {":: is a remark, twice too", "@echo off\n:: one\n:: two\necho ok", {}, "ok\n", 0},
        {"goto back: a loop until a status", "@echo off\n:top\na\nif not errorlevel 1 goto top\necho out",
         {{"a", {0, 0, 1}}}, "[a][a][a]out\n", 1},
        // Programs.
        {"a program's status is the errorlevel", "@echo off\na\nb", {{"a", {5}}, {"b", {7}}}, "[a][b]", 7},
        {"NAME.EXE and any case", "@echo off\nA.EXE\nb.com", {{"a", {5}}, {"b", {7}}}, "[a][b]", 7},
        {"a missing program: the message, and the file goes on", "@echo off\nfieldwlk\na",
         {{"a", {3}}}, "Bad command or file name\n[a]", 3},
        {"never a path", "@echo off\n..\\bin\\a\nC:a\n/bin/a", {{"a", {3}}},
         "Bad command or file name\nBad command or file name\nBad command or file name\n", 0},
        {"arguments to a program are left to it", "@echo off\na one two", {{"a", {4}}}, "[a]", 4},
        {"130 stops the show", "@echo off\na\nb", {{"a", {130}}, {"b", {0}}}, "[a]", 130},
        {"143 and 124 too", "@echo off\na\nb", {{"a", {143}}, {"b", {0}}}, "[a]", 143},
        {"a crash does not", "@echo off\na\nb", {{"a", {139}}, {"b", {0}}}, "[a][b]", 0},
        // If.
        {"errorlevel N holds at N and above", "@echo off\na\nif errorlevel 2 echo two up\nif errorlevel 3 echo no",
         {{"a", {2}}}, "[a]two up\n", 2},
        {"if not errorlevel", "@echo off\na\nif not errorlevel 2 echo below", {{"a", {1}}}, "[a]below\n", 1},
        {"errorlevel 0 is always taken, before any program too", "@echo off\nif errorlevel 0 echo yes", {},
         "yes\n", 0},
        {"if with any command", "@echo off\na\nif errorlevel 1 b\nif not errorlevel 1 cls",
         {{"a", {1}}, {"b", {0}}}, "[a][b]<cls>", 0},
        {"if exist", "@echo off\nif exist readme.txt echo there\nif not exist none.txt echo not there", {},
         "there\nnot there\n", 0},
        {"if strings", "@echo off\nif \"%1\"==\"x\" echo one is x\nif not \"%2\"==\"\" echo two given", {},
         "one is x\n", 0, {"x"}},
        {"a bad if is a syntax error, and the file goes on", "@echo off\nif errorlevel x echo no\nif\necho on",
         {}, "Syntax error\nSyntax error\n", 0},
        // Arguments and %.
        {"%0..%9, %% and an unknown variable", "@echo off\necho %0 %1 %2 [%3] 100%% %path%.", {},
         "SHOW a b [] 100% .\n", 0, {"a", "b"}},
        {"shift", "@echo off\necho %1\nshift\necho %0 %1", {}, "a\na b\n", 0, {"a", "b"}},
        {"for", "@echo off\nfor %%v in (a b) do %%v\nfor %%n in (1 2) do echo n=%%n", {{"a", {1}}, {"b", {2}}},
         "[a][b]n=1\nn=2\n", 2},
        // Other batch files.
        {"for runs each call to its end before the next word", "@echo off\nfor %%v in (1 2) do call other %%v\necho done",
         {}, "in other 1\nin other 2\ndone\n", 0},
        {"a chain from a call inside for forgets the loop", "@echo off\nfor %%v in (1 2) do call chain\necho never", {},
         "in other c\n", 0},
        {"call goes on after the other file", "@echo off\ncall other x\necho back", {}, "in other x\nback\n", 0},
        {"naming another file passes control for good", "@echo off\nother y\necho never", {}, "in other y\n", 0},
        {"a file naming itself starts itself again, wherever it lies", "@echo off\necho %1\nshift\nif not \"%1\"==\"\" show %1\necho end",
         {}, "a\nb\nend\n", 0, {"a", "b"}},
        {"kavdemo is the suite's file, in the same shell", "@echo off\nkavdemo\necho never", {}, "the suite\n", 0},
        {"kavdemo FILE is that file", "@echo off\nkavdemo other.bat z", {}, "in other z\n", 0},
        {"a missing batch file", "@echo off\ncall none\nnone.bat\necho on", {},
         "Bad command or file name\nBad command or file name\n", 0},
        {"calls that never end run out of memory", "@echo off\ncall loop", {},
         [] {
             std::string log;
             log += "Insufficient memory\n";
             return log;
         }(),
         0},
        // The rest.
        {"cls, pause, type", "@echo off\ncls\npause\ntype readme.txt\ntype none.txt", {},
         "<cls>Press any key to continue . . .<key>\ntwo\r\nlines\r\nFile not found - none.txt\n", 0},
        {"blank lines and Ctrl+Z", "@echo off\n\n\t  \r\necho a\x1a" "echo garbage", {}, "a\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Played played = play(c.text, c.statuses, files, c.arguments);
        EXPECT_EQ(played.log, c.log);
        EXPECT_EQ(played.end.stopped, kavdemo::stopsTheShow(c.status)) << c.status;
        EXPECT_EQ(played.end.status, c.status);
    }
}

TEST(KavdemoBatch, AStopBetweenLinesEndsTheShowAndRunsNoFurtherLine)
{
    StandIns computer({{"a", {0}}}, {});
    computer.stopAtLine = 4;  // before the goto
    const BatchEnd end = kavdemo::runBatch("SHOW", "@echo off\n:top\na\ngoto top", {}, computer);
    EXPECT_TRUE(end.stopped);
    EXPECT_EQ(end.status, 130);
    EXPECT_EQ(computer.log, "[a]");
}

std::string suiteBatch()
{
    std::ifstream in(std::filesystem::path(DEMO_DATA_DIR) / "KAVDEMO.BAT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(KavdemoBatch, TheSuiteFileIsADosTextFile)
{
    const std::string text = suiteBatch();
    ASSERT_FALSE(text.empty());
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        ++lines;
        EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "line " << lines << " ends in LF alone";
    }
    EXPECT_EQ(text.back(), '\n');
}

TEST(KavdemoBatch, TheSuiteFileHandsTheDisplayOnAndFieldwalkChoosesTheWay)
{
    const std::string opening = "KAV DEMO\n[pcxshow][intro][fieldwalk]";
    const struct {
        const char* name;
        int key;
        int exit;
        std::string log;
    } cases[] = {
        // Every mode-expecting program follows one that left the graphics mode on.
        {"A, the gate: straight to the battle", 'A', 1, opening + "[brawl]"},
        {"Enter, the cave: the rotating views, pcxshow for the mode, the battle", 13, 2,
         opening + "[tileroll][tilespin][pcxshow][brawl]"},
        {"an arrow key (0) plays on", 0, 1, opening + "[brawl]"},
        {"a damaged field file (3) ends the show", 'a', 3, opening},
        {"Esc at the picture ends the show", 27, 1, "KAV DEMO\n[pcxshow]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Played played = play(suiteBatch(), {{"pcxshow", {c.key, 'a'}},
                                                  {"intro", {0}},
                                                  {"fieldwalk", {c.exit}},
                                                  {"brawl", {0}},
                                                  {"tileroll", {0}},
                                                  {"tilespin", {0}}});
        EXPECT_EQ(played.log, c.log);
        EXPECT_FALSE(played.end.stopped);
    }
}

}  // namespace
