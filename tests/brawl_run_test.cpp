// The whole show: run in process, where the machine's hooks tell how long it
// took and when the timing line came; and the built program run headless,
// with and without a storm of keys.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "brawl.h"
#include "demobase/video.h"
#include "platform/cpu.h"
#include "platform/vga_timing.h"
#include "platform/machine.h"
#include "support/battle_files.h"
#include "support/machine_fixture.h"
#include "support/snapshot.h"

namespace {

// The seconds of an output that is exactly the one timing line, printed
// with %f: digits, a point and six decimals.
std::optional<double> timingLine(const std::string& output)
{
    const std::string prefix = "The battle time was: ";
    if (output.rfind(prefix, 0) != 0 || output.back() != '\n') return std::nullopt;
    const std::string number = output.substr(prefix.size(), output.size() - prefix.size() - 1);
    const auto point = number.find('.');
    if (point == std::string::npos || point == 0 || number.size() - point != 7) return std::nullopt;
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); }) ||
        std::count(number.begin(), number.end(), '.') != 1)
        return std::nullopt;
    return std::stod(number);
}

class BrawlShow : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        copyBattleFiles(scratch);
    }
};

// From the end of initialize (the clip window narrowed to the field) to the
// last step of the fade in (DAC entry 0 reaching black) the show takes its
// waits, 85.6 s in the turns and 10 s in the closing, plus the frames and
// the 128 fade steps of a retrace each; the line tells that time within a
// tick, and comes only once text mode is back.
TEST_F(BrawlShow, PrintsItsMachineTimeOnceTextModeIsBack)
{
    std::uint64_t startNs = 0, endNs = 0;
    std::uint8_t lastDac0 = 0;
    long printedBeforeText = -1;
    platform::attachHost({[&] {
                              const auto& vga = platform::state().vga;
                              if (vga.mode == platform::VideoMode::Text) {
                                  if (startNs != 0 && printedBeforeText < 0) {
                                      std::fflush(stdout);
                                      struct stat out {};
                                      fstat(STDOUT_FILENO, &out);
                                      printedBeforeText = static_cast<long>(out.st_size);
                                  }
                                  return;
                              }
                              if (startNs == 0 && _by == 139) startNs = platform::nowNs();
                              if (startNs != 0 && vga.dac[0] != lastDac0) endNs = platform::nowNs();
                              lastDac0 = vga.dac[0];
                          },
                          {},
                          {}});
    testing::internal::CaptureStdout();
    brawlMain();
    const std::string output = testing::internal::GetCapturedStdout();
    platform::attachHost({});

    EXPECT_EQ(printedBeforeText, 0) << "nothing printed before text mode";
    const auto line = timingLine(output);
    ASSERT_TRUE(line) << output;
    const double printed = *line;
    const double showSeconds = static_cast<double>(endNs - startNs) / 1e9;
    RecordProperty("show_machine_seconds", std::to_string(showSeconds));
    const double ticks = std::round(printed * 18.2);
    EXPECT_NEAR(ticks * static_cast<double>(platform::kTimerTickNs) / 1e9, showSeconds,
                static_cast<double>(platform::kTimerTickNs) / 1e9);
    const double fades = static_cast<double>(platform::frameStartNs(128)) / 1e9;
    EXPECT_GT(showSeconds, 85.6 + 10.0 + fades * 0.98);
    EXPECT_LT(showSeconds, 85.6 + 10.0 + fades + 1.0) << "the frames take a second at most";
}

class BrawlRun : public ::testing::Test {
protected:
    ScratchDir scratch{currentTestLabel()};
    const std::filesystem::path& out = scratch.path();
    std::string png(const std::string& name) const { return (out / (name + ".png")).string(); }

    // Snapshots in the middle of waits: a line of turn 1, of turn 5, the hop
    // back of turn 8's fighter... and the closing texts.
    std::string shots(const std::string& prefix) const
    {
        std::string s;
        for (int ms : {2000, 25000, 50000, 80000, 93000}) s += std::to_string(ms) + ":" + png(prefix + std::to_string(ms)) + " ";
        return s;
    }
};

TEST_F(BrawlRun, PlaysTheWholeShowAndEndsInTextModeWithTheTimingLine)
{
    const auto run = runProgram("brawl", DEMO_DATA_DIR, {"DEMO_SNAPSHOT=" + png("end"), "DEMO_TIMEOUT=200000"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(timingLine(run.output)) << run.output;
    // The text screen the show ends on: the timing line, and the cursor below it.
    std::vector<std::string> screen(platform::kTextRows);
    screen[0] = run.output.substr(0, run.output.size() - 1);
    EXPECT_EQ(readTextScreen(png("end")), screen);
}

// Keys pressed all through the show, Esc and Space among them, change
// nothing: the same pictures at the same times, the same timing line.
TEST_F(BrawlRun, KeysChangeNothing)
{
    const char* keys[] = {"esc", "space", "enter", "kp4", "kp5", "kp6", "kp8", "kp2",
                          "up", "down", "left", "right", "q", "A", "7"};
    std::string script;
    for (int n = 0; n < 390; ++n) script += std::to_string(150 + 250 * n) + ":" + keys[n % std::size(keys)] + " ";
    script += "30000:+space 60000:-space";
    const auto calm = runProgram("brawl", DEMO_DATA_DIR, {"DEMO_SNAPSHOTS=" + shots("calm"), "DEMO_TIMEOUT=200000"});
    const auto stormy = runProgram("brawl", DEMO_DATA_DIR,
                                   {"DEMO_KEYS=" + script, "DEMO_SNAPSHOTS=" + shots("keys"), "DEMO_TIMEOUT=200000"});
    ASSERT_EQ(calm.status, 0) << calm.output;
    ASSERT_EQ(stormy.status, 0) << stormy.output;
    EXPECT_EQ(stormy.output, calm.output);
    for (int ms : {2000, 25000, 50000, 80000, 93000}) {
        const auto a = readSnapshot(png("calm" + std::to_string(ms)));
        ASSERT_EQ(a.size(), 320u * 200 * 3) << ms;
        EXPECT_TRUE(a == readSnapshot(png("keys" + std::to_string(ms)))) << "at " << ms << " ms";
    }
}

}  // namespace
