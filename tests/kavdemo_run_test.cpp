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
        "@echo off\r\necho start\r\npcxshow\r\nif errorlevel 97 goto a\r\necho before a\r\n:a\r\necho a or later\r\n");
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
    const auto run = kavdemo({"DEMO_TIMEOUT=300"}, {batch("SHOW.BAT", "@echo off\npcxshow\necho never shown\npcxshow\n")});
    EXPECT_EQ(run.status, 124);
    EXPECT_EQ(run.output.find("never shown"), std::string::npos) << run.output;
}

TEST_F(KavdemoRun, WithoutAnArgumentItPlaysTheSuitesOwnFile)
{
    const auto run = kavdemo({"DEMO_TIMEOUT=300"}, {});
    EXPECT_EQ(run.status, 124);
    EXPECT_TRUE(run.output.starts_with("KAV DEMO\n")) << run.output;
}

// COMMAND.COM meets a fault where it stands: a missing label ends the file
// there, a missing program (or one that is not the PC's, or a path) is told
// of and the file goes on; naming kavdemo chains to its file in the same
// shell. A file that cannot be read runs nothing.
TEST_F(KavdemoRun, FaultsAreMetWhereTheyStandAndOnlyThePcsProgramsRun)
{
    const struct {
        std::string file;
        const char* keys;
        int status;
        std::string output;
    } cases[] = {
        {batch("GOTO.BAT", "@echo off\necho before\npcxshow\nif errorlevel 1 goto nowhere\necho never\n"), "3000:a", 0,
         "before\nLabel not found\n"},
        {batch("NAME.BAT", "@echo off\nfieldwalk2\ndatagen\n..\\bin\\pcxshow\necho goes on\n"), "", 0,
         "Bad command or file name\nBad command or file name\nBad command or file name\ngoes on\n"},
        {batch("NEST.BAT", "@echo off\necho once\nkavdemo\n"), "", 124, "once\nKAV DEMO\n"},
        {(scratch / "NONE.BAT").string(), "", 1,
         "kavdemo: cannot read " + (scratch / "NONE.BAT").string() + ": No such file or directory\n"},
        // Files that would block, read for ever or be read as empty.
        {(scratch / "PIPE.BAT").string(), "", 1,
         "kavdemo: cannot read " + (scratch / "PIPE.BAT").string() + ": not a regular file\n"},
        {scratch.path().string(), "", 1, "kavdemo: cannot read " + scratch.path().string() + ": not a regular file\n"},
        {"/dev/zero", "", 1, "kavdemo: cannot read /dev/zero: not a regular file\n"},
        // A program name too long for the system names no program.
        {batch("LONG.BAT", "@echo off\n" + std::string(300, 'p') + "\necho goes on\n"), "", 0,
         "Bad command or file name\ngoes on\n"},
    };
    ASSERT_EQ(::mkfifo((scratch / "PIPE.BAT").c_str(), 0644), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto run = kavdemo({std::string("DEMO_KEYS=") + c.keys, "DEMO_TIMEOUT=5000"}, {c.file});
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_TRUE(run.output.starts_with(c.output)) << run.output;
    }
    EXPECT_EQ(kavdemo({}, {"ONE.BAT", "TWO.BAT"}).status, platform::kUsageStatus);
}

}  // namespace
