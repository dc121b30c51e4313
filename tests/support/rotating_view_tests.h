// The tests tileroll and tilespin share, since they share their steering
// and start-up: include once in the program's test file and instantiate
// RotatingViewProgram and RotatingViewRun with the program's name.
//
// In-process tests call the program's own initialize/steer/moveScreen on a
// headless machine in a scratch directory holding the generated world
// files; the runs start the built program headless.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demobase/keyboard.h"
#include "demobase/tiles.h"
#include "platform/machine.h"
#include "rotview/heading.h"
#include "rotview/steering.h"
#include "rotview/steering_main.h"
#include "support/machine_fixture.h"
#include "support/scratch_dir.h"
#include "support/run_record.h"
#include "support/snapshot.h"

namespace rotating_view {

inline const std::vector<std::string> kWorldFiles{"kav.map", "kav.til", "kav.pal"};

inline void copyWorldFiles(const std::filesystem::path& dir) { copyDataFiles(dir, kWorldFiles); }

inline void resetSteering()
{
    for (auto& k : _KS) k = 0;
    for (auto& k : _KE) k = 0;
    angle = dd = ddx = ddy = 0;
    xo = yo = xm = ym = 0;
}

class RotatingViewProgram : public MachineTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        copyWorldFiles(scratch);
        resetSteering();
    }
};

// Every damaged file is reported before the display and the keyboard change.
TEST_P(RotatingViewProgram, BadWorldFileEndsBeforeTheDisplayOrKeyboardChange)
{
    const struct {
        const char* file;
        long keep;  // bytes kept, -1: removed
        const char* message;
    } cases[] = {
        {"kav.map", -1, "kav.map: missing \\(the program needs 2504 bytes\\); [^\n]*build/data[^\n]*"},
        {"kav.map", 2503, "kav.map: 2503 bytes, the program needs 2504"},
        {"kav.til", 14405, "kav.til: 14405 bytes, the program needs 14406"},
        {"kav.pal", 0, "kav.pal: 0 bytes, the program needs 768"},
        {"kav.pal", -1, "kav.pal: missing \\(the program needs 768 bytes\\); [^\n]*build/data[^\n]*"},
    };
    for (const auto& c : cases) {
        copyWorldFiles(scratch);
        damageFile(scratch / c.file, c.keep);
        EXPECT_EXIT((reportMachineAtExit(), initialize()), ::testing::ExitedWithCode(1),
                    std::string(c.message) + "\n\\[left: " + kUntouched + "\\]")
            << c.file << " kept " << c.keep;
    }
}

TEST_P(RotatingViewProgram, MapNamingATileBeyondTheSetEndsBeforeTheDisplayChanges)
{
    putByte(scratch / "kav.map", 4 + 7 * 50 + 9, 36);
    EXPECT_EXIT((reportMachineAtExit(), initialize()), ::testing::ExitedWithCode(1),
                std::string("kav.map: tile number 36 at row 7, column 9.*\\[left: ") + kUntouched);
}

TEST_P(RotatingViewProgram, StartsInGraphicsAndEndsInTextWithTheKeyboardBack)
{
    initialize();
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Graphics);
    EXPECT_EQ(platform::state().keyboard.scanSet, 3);
    std::ifstream pal(scratch / "kav.pal", std::ios::binary);
    for (std::size_t i = 0; i < 768; ++i)
        ASSERT_EQ(platform::dac()[i], pal.get() >> 2) << "DAC byte " << i << ": the world's palette";
    closeSystem();
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Text);
    EXPECT_EQ(platform::state().keyboard.scanSet, 2);
}

// Machine time of one full turn (128 frames) with keypad 4 held, at a speed.
inline double secondsPerTurn(platform::SpeedName speed)
{
    platform::bootMachine(platform::speedProfile(speed));
    resetSteering();
    initialize();
    platform::pressKey(platform::PcKey::Kp4);
    std::uint64_t startNs = 0;
    int frames = 0;
    for (int pass = 0; pass < 1000 && frames < 128; ++pass) {
        steer();
        moveScreen(angle);
        if (startNs != 0) ++frames;
        else if (angle != 0) startNs = platform::nowNs();  // the first frame that turned
    }
    const double seconds = static_cast<double>(platform::nowNs() - startNs) / 1e9;
    platform::releaseKey(platform::PcKey::Kp4);
    closeSystem();
    return frames == 128 ? seconds : 0.0;
}

TEST_P(RotatingViewProgram, HeldKeypadFourTurnsOnceInFourToEightSecondsOnThe486)
{
    const struct {
        platform::SpeedName speed;
        const char* name;
    } speeds[] = {{platform::SpeedName::Dx40_386, "386"},
                  {platform::SpeedName::Dx2_66, "486"},
                  {platform::SpeedName::Unlimited, "unlimited"},
                  {platform::SpeedName::Dx2_66_Isa, "486isa"}};
    std::vector<double> turn;
    for (const auto& s : speeds) {
        turn.push_back(secondsPerTurn(s.speed));
        ASSERT_GT(turn.back(), 0.0) << s.name << ": the view did not turn";
        RecordProperty(std::string("frames_per_second_") + s.name, std::to_string(128 / turn.back()));
    }
    EXPECT_GE(turn[1], 4.0);
    EXPECT_LE(turn[1], 8.0);
    EXPECT_GT(turn[0], turn[1]);        // the 386 is slower
    EXPECT_LT(turn[2], turn[1] / 50);   // unlimited is for watching without limits
    EXPECT_GT(turn[3], turn[1]);        // video memory over the ISA bus is slower than local bus
}

// ---- Whole runs in process -------------------------------------------------

// Accelerate, turn both ways at speed and while coasting, stop, Esc: every
// part of the steering and of the view, at the pace of a speed profile.
inline constexpr const char* kSteeringScript =
    "100:+kp5 900:+kp4 1500:-kp5 1700:-kp4 1800:+kp6 2600:-kp6 2700:+kp5 3100:-kp5 3600:esc";
// The same in a tenth of the time, for the unlimited machine's many frames.
inline constexpr const char* kShortSteeringScript =
    "100:+kp5 160:+kp4 220:-kp5 240:-kp4 250:+kp6 330:-kp6 340:+kp5 380:-kp5 430:esc";

// The program's whole run (the world files in the current directory).
inline RunRecord steeringRun(platform::SpeedName speed, const char* keys)
{
    resetSteering();
    return recordRun(speed, keys, steeringMain);
}

// What the program's runs gave when first recorded: the steering script on
// the 486 and the 386, the short one at unlimited speed.
struct RecordedSteering {
    RunRecord at486, at386, unlimited;
};

inline void expectRecordedSteering(const std::filesystem::path& dir, const RecordedSteering& recorded)
{
    copyWorldFiles(dir);
    EXPECT_EQ(steeringRun(platform::SpeedName::Dx2_66, kSteeringScript), recorded.at486) << "486";
    EXPECT_EQ(steeringRun(platform::SpeedName::Dx40_386, kSteeringScript), recorded.at386) << "386";
    EXPECT_EQ(steeringRun(platform::SpeedName::Unlimited, kShortSteeringScript), recorded.unlimited) << "unlimited";
}

// ---- The built program, run headless -----------------------------------------

inline bool insideTrapezoid(int row, int column)
{
    if (row < 60 || row > 149) return false;
    const int widenings = (row - 60 + 1) / 3;
    return column >= 85 - widenings && column <= 196 + widenings;
}

class RotatingViewRun : public ::testing::TestWithParam<const char*> {
protected:
    ScratchDir scratch{currentTestLabel()};
    const std::filesystem::path& out = scratch.path();

    std::filesystem::path png(const char* name) const { return out / (std::string(name) + ".png"); }
};

TEST_P(RotatingViewRun, AccelerateCoastTurnAndEscape)
{
    const std::string shots = "1000:" + png("a").string() + " 1400:" + png("b").string() + " 2700:" +
                              png("c").string() + " 2900:" + png("d").string();
    const auto run = runProgram(GetParam(), DEMO_DATA_DIR,
                                {"DEMO_KEYS=100:+kp5 1500:-kp5 1600:+kp4 2600:-kp4 3000:esc",
                                 "DEMO_SNAPSHOTS=" + shots, "DEMO_SNAPSHOT=" + png("end").string(),
                                 "DEMO_TIMEOUT=20000"});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto a = readSnapshot(png("a")), b = readSnapshot(png("b"));
    const auto c = readSnapshot(png("c")), d = readSnapshot(png("d"));
    ASSERT_EQ(d.size(), 320u * 200 * 3);
    EXPECT_NE(a, b) << "keypad 5 held: the view travels";
    EXPECT_EQ(c, d) << "keys let go: the view has coasted to a stop";

    const auto zero = rgbOfIndexZero();
    std::vector<std::array<std::uint8_t, 3>> colours;
    for (int row = 0; row < 200; ++row)
        for (int column = 0; column < 320; ++column) {
            const auto at = static_cast<std::size_t>((row * 320 + column) * 3);
            const std::array<std::uint8_t, 3> rgb{d[at], d[at + 1], d[at + 2]};
            if (!insideTrapezoid(row, column)) {
                ASSERT_EQ(rgb, zero) << "pixel " << column << "," << row << " outside the trapezoid";
            } else if (std::find(colours.begin(), colours.end(), rgb) == colours.end()) {
                colours.push_back(rgb);
            }
        }
    EXPECT_GE(colours.size(), 8u) << "the trapezoid shows the map";

    const auto end = readSnapshot(png("end"));
    ASSERT_EQ(end.size(), d.size());
    EXPECT_TRUE(std::all_of(end.begin(), end.end(), [](auto v) { return v == 0; }))
        << "Esc: back in text mode";
}

TEST_P(RotatingViewRun, TurningAloneChangesTheView)
{
    const auto turned = runProgram(GetParam(), DEMO_DATA_DIR,
                                   {"DEMO_KEYS=100:+kp4 1000:-kp4 1500:esc",
                                    "DEMO_SNAPSHOTS=1400:" + png("turned").string(), "DEMO_TIMEOUT=20000"});
    const auto still = runProgram(GetParam(), DEMO_DATA_DIR,
                                  {"DEMO_KEYS=1500:esc", "DEMO_SNAPSHOTS=1400:" + png("still").string(),
                                   "DEMO_TIMEOUT=20000"});
    ASSERT_EQ(turned.status, 0) << turned.output;
    ASSERT_EQ(still.status, 0) << still.output;
    EXPECT_NE(readSnapshot(png("turned")), readSnapshot(png("still")));
}

TEST_P(RotatingViewRun, MissingWorldFileIsReportedWithAFailingStatus)
{
    copyWorldFiles(out);
    std::filesystem::resize_file(out / "kav.til", 6 + 400);
    const auto run = runProgram(GetParam(), out, {"DEMO_KEYS=100:esc", "DEMO_TIMEOUT=20000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("kav.til: 406 bytes, the program needs 14406"), std::string::npos)
        << run.output;
}

}  // namespace rotating_view
