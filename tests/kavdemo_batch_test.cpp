// The batch language: scripts run on a computer whose programs are stand-ins
// that end with given statuses, the lines it rejects before anything runs,
// and the suite's own KAVDEMO.BAT with each exit its programs can take.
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
// list (the last one again once the list is used up); everything the batch
// file does is written down in order.
class StandIns final : public kavdemo::Computer {
public:
    explicit StandIns(std::map<std::string, std::vector<int>> statuses) : statuses_(std::move(statuses)) {}

    bool hasProgram(const std::string& name) const override { return statuses_.contains(name); }
    int run(const std::string& name) override
    {
        log.push_back(name);
        std::vector<int>& list = statuses_.at(name);
        const int status = list.front();
        if (list.size() > 1) list.erase(list.begin());
        return status;
    }
    void print(std::string_view line) override { log.push_back("echo " + std::string(line)); }
    void clear() override { log.emplace_back("cls"); }
    void pause() override { log.emplace_back("pause"); }

    std::vector<std::string> log;

private:
    std::map<std::string, std::vector<int>> statuses_;
};

struct Played {
    std::vector<std::string> log;
    BatchEnd end;
};

Played play(std::string_view text, std::map<std::string, std::vector<int>> statuses)
{
    StandIns computer(std::move(statuses));
    const BatchEnd end = kavdemo::runBatch(kavdemo::parseBatch(text), computer);
    return {computer.log, end};
}

TEST(KavdemoBatch, ScriptsLeadToTheirProgramsAndStatuses)
{
    const struct {
        const char* name;
        std::string_view text;
        std::map<std::string, std::vector<int>> statuses;
        std::vector<std::string> log;
        bool stopped;
        int status;
    } cases[] = {
        {"one after another, CR LF", "a\r\nb\r\n", {{"a", {5}}, {"b", {7}}}, {"a", "b"}, false, 7},
        {"errorlevel N is taken at N", "a\nif errorlevel 2 goto x\necho below\n:x\necho x", {{"a", {2}}},
         {"a", "echo x"}, false, 2},
        {"and above N", "a\nif errorlevel 2 goto x\necho below\n:x\necho x", {{"a", {200}}},
         {"a", "echo x"}, false, 200},
        {"but not below", "a\nif errorlevel 2 goto x\necho below\n:x\necho x", {{"a", {1}}},
         {"a", "echo below", "echo x"}, false, 1},
        {"if not errorlevel: below N", "a\nif not errorlevel 2 goto x\necho at or above\n:x", {{"a", {1}}},
         {"a"}, false, 1},
        {"if not errorlevel: at N", "a\nif not errorlevel 2 goto x\necho at or above\n:x", {{"a", {2}}},
         {"a", "echo at or above"}, false, 2},
        {"the errorlevel is 0 before any program", "if errorlevel 1 goto x\necho zero\n:x", {},
         {"echo zero"}, false, 0},
        {"errorlevel 0 is always taken", "a\nif errorlevel 0 goto x\necho never\n:x", {{"a", {0}}}, {"a"},
         false, 0},
        {"case does not matter", "PcxShow\nIF NOT ErrorLevel 65 GOTO Done\nEcho Pressed A or later\n:DONE",
         {{"pcxshow", {65}}}, {"pcxshow", "echo Pressed A or later"}, false, 65},
        {"goto back: a loop until a status", ":top\na\nif not errorlevel 1 goto top\necho out",
         {{"a", {0, 0, 1}}}, {"a", "a", "a", "echo out"}, false, 1},
        {"goto forward skips", "goto end\na\n:end\nb", {{"a", {0}}, {"b", {0}}}, {"b"}, false, 0},
        {"echo keeps the text as it stands", "echo  Two Blanks\necho\necho.\necho.dot\nECHO mixed Case",
         {}, {"echo  Two Blanks", "echo ", "echo ", "echo dot", "echo mixed Case"}, false, 0},
        {"remarks, blank lines, blanks, Ctrl+Z ends the file",
         "rem goto nowhere\n\n\t  a  \r\nREM\n\x1a" "garbage here", {{"a", {0}}}, {"a"}, false, 0},
        {"cls and pause", "cls\npause\nCLS", {}, {"cls", "pause", "cls"}, false, 0},
        {"130 stops the show", "a\nb", {{"a", {130}}, {"b", {0}}}, {"a"}, true, 130},
        {"124 stops the show", "echo before\na\necho after", {{"a", {124}}}, {"echo before", "a"}, true, 124},
        {"a crash does not", "a\nb", {{"a", {139}}, {"b", {0}}}, {"a", "b"}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Played played = play(c.text, c.statuses);
        EXPECT_EQ(played.log, c.log);
        EXPECT_EQ(played.end.stopped, c.stopped);
        EXPECT_EQ(played.end.status, c.status);
    }
}

TEST(KavdemoBatch, ABadLineIsToldWithItsNumberBeforeAnythingRuns)
{
    const struct {
        std::string_view text;
        const char* message;
    } cases[] = {
        {"a\nif errorlevel x goto l\n:l", "line 2: errorlevel needs a number from 0 to 255, not \"x\""},
        {"if errorlevel 256 goto l\n:l", "line 1: errorlevel needs a number from 0 to 255, not \"256\""},
        {"if errorlevel -1 goto l\n:l", "line 1: errorlevel needs a number from 0 to 255, not \"-1\""},
        {"if exist a goto l\n:l", "line 1: only \"if [not] errorlevel N goto LABEL\" is understood"},
        {"if errorlevel 1 a", "line 1: only \"if [not] errorlevel N goto LABEL\" is understood"},
        {"if errorlevel 1 goto l x\n:l", "line 1: only \"if [not] errorlevel N goto LABEL\" is understood"},
        {"a\r\nb\r\n\r\ngoto nowhere", "line 4: no label \":nowhere\" in the file"},
        {"if not errorlevel 1 goto Away", "line 1: no label \":away\" in the file"},
        {"goto", "line 1: \"goto\" needs one label"},
        {":here\na\n:HERE", "line 3: the label \":here\" is already on line 1"},
        {"a\n:  \n", "line 2: a label needs a name after the ':'"},
        {"pcxshow fast", "line 1: the programs take no arguments: \"pcxshow fast\""},
        {"../bin/sh", "line 1: \"../bin/sh\" is not a command or a program name"},
        {"a\nbrawl.exe", "line 2: \"brawl.exe\" is not a command or a program name"},
        {"cls now", "line 1: \"cls\" takes nothing after it"},
        {"pause 5", "line 1: \"pause\" takes nothing after it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            kavdemo::parseBatch(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const kavdemo::BatchError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(KavdemoBatch, AProgramThatDoesNotExistStopsTheFileBeforeItsFirstProgram)
{
    StandIns computer(std::map<std::string, std::vector<int>>{{"a", {0}}});
    try {
        kavdemo::runBatch(kavdemo::parseBatch("echo hello\na\ngoto end\nfieldwlk\n:end"), computer);
        ADD_FAILURE() << "ran";
    } catch (const kavdemo::BatchError& e) {
        EXPECT_STREQ(e.what(), "line 4: no program \"fieldwlk\"");
    }
    EXPECT_TRUE(computer.log.empty());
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
    const std::vector<std::string> opening{"echo KAV DEMO", "pcxshow", "intro", "fieldwalk"};
    const auto then = [&](std::vector<std::string> rest) {
        std::vector<std::string> log = opening;
        log.insert(log.end(), rest.begin(), rest.end());
        return log;
    };
    const struct {
        const char* name;
        int key;
        int exit;
        std::vector<std::string> log;
    } cases[] = {
        // Every mode-expecting program follows one that left the graphics mode on.
        {"A, the gate: straight to the battle", 'A', 1, then({"brawl"})},
        {"Enter, the cave: the rotating views, pcxshow for the mode, the battle", 13, 2,
         then({"tileroll", "tilespin", "pcxshow", "brawl"})},
        {"an arrow key (0) plays on", 0, 1, then({"brawl"})},
        {"a damaged field file (3) ends the show", 'a', 3, opening},
        {"Esc at the picture ends the show", 27, 1, {"echo KAV DEMO", "pcxshow"}},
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
