// kavdemo run headless as a whole: batch files of the built programs, each
// started from the data folder with the settings passed on, their statuses
// as ERRORLEVEL, the show stopped by a time-out, and files that run nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings.h"
#include "support/machine_fixture.h"
#include "support/scratch_dir.h"

namespace {

class KavdemoRun : public ::testing::Test {
protected:
    ScratchDir scratch{currentTestLabel()};

    std::string batch(const std::string& name, const std::string& text) const
    {
        std::ofstream(scratch / name, std::ios::binary) << text;
        return (scratch / name).string();
    }
    ProgramRun kavdemo(const std::vector<std::string>& settings, const std::vector<std::string>& arguments) const
    {
        return runProgram("kavdemo", scratch.path(), settings, arguments);
    }
};

TEST_F(KavdemoRun, AProgramsExitStatusIsTheErrorlevelAndTheSettingsReachIt)
{
    // pcxshow's status is the key's code: 'a' is 97, Shift+A 65.
    const struct {
        const char* keys;
        const char* output;
    } cases[] = {{"3000:a", "start\na or later\n"}, {"3000:A", "start\nbefore a\na or later\n"}};
    const std::string file = batch("SHOW.BAT",
        "echo start\r\npcxshow\r\nif errorlevel 97 goto a\r\necho before a\r\n:a\r\necho a or later\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::filesystem::path png = scratch / "shown.png";
        std::filesystem::remove(png);
        const auto run = kavdemo({std::string("DEMO_KEYS=") + c.keys, "DEMO_SNAPSHOT=" + png.string()}, {file});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, c.output);
        // pcxshow found its picture in the data folder and took its snapshot setting.
        EXPECT_TRUE(std::filesystem::exists(png));
    }
}

TEST_F(KavdemoRun, ATimeOutStopsTheShowWithItsStatus)
{
    const auto run = kavdemo({"DEMO_TIMEOUT=300"}, {batch("SHOW.BAT", "pcxshow\necho never shown\npcxshow\n")});
    EXPECT_EQ(run.status, 124);
    EXPECT_EQ(run.output.find("never shown"), std::string::npos) << run.output;
}

TEST_F(KavdemoRun, WithoutAnArgumentItPlaysTheSuitesOwnFile)
{
    const auto run = kavdemo({"DEMO_TIMEOUT=300"}, {});
    EXPECT_EQ(run.status, 124);
    EXPECT_TRUE(run.output.starts_with("KAV DEMO\n")) << run.output;
}

TEST_F(KavdemoRun, ABadLineOrAMissingFileRunsNothing)
{
    const std::filesystem::path png = scratch / "shown.png";
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {batch("GOTO.BAT", "pcxshow\nif errorlevel 1 goto nowhere\n"), "GOTO.BAT, line 2: no label \":nowhere\" in the file\n"},
        {batch("NAME.BAT", "pcxshow\nintro\nfieldwalk2\n"), "NAME.BAT, line 3: no program \"fieldwalk2\"\n"},
        {(scratch / "NONE.BAT").string(),
         "kavdemo: cannot read " + (scratch / "NONE.BAT").string() + ": No such file or directory\n"},
        // Files that would block, read for ever or be read as empty.
        {(scratch / "PIPE.BAT").string(), "kavdemo: cannot read " + (scratch / "PIPE.BAT").string() + ": not a regular file\n"},
        {scratch.path().string(), "kavdemo: cannot read " + scratch.path().string() + ": not a regular file\n"},
        {"/dev/zero", "kavdemo: cannot read /dev/zero: not a regular file\n"},
        {batch("LONG.BAT", std::string(300, 'p') + "\n"), "LONG.BAT, line 1: no program \"" + std::string(300, 'p') + "\"\n"},
        // A terminal shows the bytes of a hostile line; it acts on none of them.
        {batch("ESC.BAT", "\x1b]0;owned\x07\x1b[2J\n"), "ESC.BAT, line 1: \"\\x1b]0;owned\\x07\\x1b[2J\" is not a command or a program name\n"},
    };
    ASSERT_EQ(::mkfifo((scratch / "PIPE.BAT").c_str(), 0644), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto run = kavdemo({"DEMO_KEYS=100:a", "DEMO_SNAPSHOT=" + png.string()}, {c.file});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.output.ends_with(c.message)) << run.output;
        EXPECT_FALSE(std::filesystem::exists(png));
    }
    EXPECT_EQ(kavdemo({}, {"ONE.BAT", "TWO.BAT"}).status, platform::kUsageStatus);
}

}  // namespace
