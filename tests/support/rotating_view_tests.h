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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "demobase/keyboard.h"
#include "demobase/tiles.h"
#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/png.h"
#include "platform/settings.h"
#include "support/speed_profiles.h"
#include "platform/vga_timing.h"
#include "rotview/heading.h"
#include "rotview/steering.h"
#include "rotview/steering_main.h"
#include "support/machine_fixture.h"
#include "support/run_record.h"
#include "support/scratch_dir.h"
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
    std::map<std::string, double, std::less<>> turn;
    for (const auto& [name, speed] : speedProfiles()) {
        const double seconds = secondsPerTurn(speed);
        ASSERT_GT(seconds, 0.0) << name << ": the view did not turn";
        turn.emplace(name, seconds);
        RecordProperty("frames_per_second_" + std::string(name), std::to_string(128 / seconds));
    }
    EXPECT_GE(turn.at("486"), 4.0);
    EXPECT_LE(turn.at("486"), 8.0);
    EXPECT_GT(turn.at("386"), turn.at("486"));
    EXPECT_LT(turn.at("unlimited"), turn.at("486") / 50) << "unlimited is for watching without limits";
    EXPECT_GT(turn.at("486isa"), turn.at("486")) << "video memory over the ISA bus is slower than over the local bus";
}

// A key script played on the machine's clock, as the hosts play DEMO_KEYS.
inline void playKeyScript(std::string_view script)
{
    for (const platform::KeyEvent& e : platform::parseKeyScript(script).events)
        platform::at(e.atNs,
                     [e] { e.down ? platform::pressKey(e.key) : platform::releaseKey(e.key); });
}

// FNV-1a over the display's RGB bytes.
inline std::uint64_t fingerprint(const platform::DisplayFrame& frame)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const std::uint8_t b : platform::frameToRgb(frame)) hash = (hash ^ b) * 1099511628211u;
    return hash;
}

struct RecordedRun {
    const char* program;
    platform::SpeedName speed;
    std::uint64_t endNs;                    // machine time when the program is done
    std::array<std::uint64_t, 3> pictures;  // video memory through the DAC at 1000, 2000, 3000 ms
};

// The whole program on a key script at each speed: where its machine time
// ends and what video memory shows on the way. The figures were recorded from
// the platform before its time accounting was reworked; every headless run
// and frame-rate figure relies on them staying exactly as they are.
TEST_P(RotatingViewProgram, AKeyScriptEndsAtTheRecordedMachineTimeWithTheRecordedPictures)
{
    static constexpr RecordedRun recorded[] = {
        {"tileroll", platform::SpeedName::Dx40_386, 3415484000u, {17792425059561373142u, 1979709809512288953u, 17660612550331031231u}},
        {"tileroll", platform::SpeedName::Dx2_66, 3341812000u, {16534617092047108217u, 6382004349500593533u, 9086832678515435789u}},
        {"tileroll", platform::SpeedName::Dx2_66_Isa, 3363250000u, {2489188467728897032u, 4014741509437211899u, 18138050103702550378u}},
        {"tileroll", platform::SpeedName::Unlimited, 3310063463u, {3248139331152242095u, 10736837728069627168u, 15514962335482321125u}},
        {"tilespin", platform::SpeedName::Dx40_386, 3362224000u, {10471769020952003992u, 3217878077721051146u, 15909000956321044438u}},
        {"tilespin", platform::SpeedName::Dx2_66, 3342588380u, {10728626212887694869u, 4086011178673050285u, 17583753734880512654u}},
        {"tilespin", platform::SpeedName::Dx2_66_Isa, 3337624000u, {14941660903858924098u, 13492069546130231306u, 1112615003958397357u}},
        {"tilespin", platform::SpeedName::Unlimited, 3310316567u, {1541252189310506605u, 9682461298066117481u, 10177232742160185265u}},
    };
    for (const RecordedRun& r : recorded) {
        if (std::string_view(r.program) != GetParam()) continue;
        platform::bootMachine(platform::speedProfile(r.speed));
        resetSteering();
        playKeyScript("100:+kp5 1500:-kp5 1600:+kp4 2200:-kp4 2300:+kp6 2800:-kp6 3300:esc");
        std::array<std::uint64_t, 3> pictures{};
        for (std::size_t i = 0; i < pictures.size(); ++i)
            platform::at((i + 1) * 1000 * platform::kNsPerMs,
                         [&pictures, i] { pictures[i] = fingerprint(platform::currentFrame()); });
        steeringMain();
        EXPECT_EQ(platform::nowNs(), r.endNs) << static_cast<int>(r.speed);
        EXPECT_EQ(pictures, r.pictures) << static_cast<int>(r.speed);
    }
}

// What the program holds in its own memory between frames.
struct ProgramMemory {
    std::int16_t angle, dd, ddx, ddy, xo, yo, xm, ym;
    std::array<std::uint8_t, 128> ks, ke;
    std::uint8_t kbhit;
};

inline ProgramMemory programMemory()
{
    ProgramMemory p{angle, dd, ddx, ddy, xo, yo, xm, ym, {}, {}, _KBHIT};
    std::copy(_KS.begin(), _KS.end(), p.ks.begin());
    std::copy(_KE.begin(), _KE.end(), p.ke.begin());
    return p;
}

inline void restoreProgramMemory(const ProgramMemory& p)
{
    angle = p.angle, dd = p.dd, ddx = p.ddx, ddy = p.ddy, xo = p.xo, yo = p.yo, xm = p.xm, ym = p.ym;
    std::copy(p.ks.begin(), p.ks.end(), _KS.begin());
    std::copy(p.ke.begin(), p.ke.end(), _KE.begin());
    _KBHIT = p.kbhit;
}

// The machine's state is all of the machine: its bytes, copied into a fresh
// machine part-way through a run (mid-frame, with a key's byte on the wire),
// carry on to the same next frame at the same time.
TEST_P(RotatingViewProgram, TheMachineCopiedIntoAFreshOneShowsTheSameNextFrame)
{
    initialize();
    platform::pressKey(platform::PcKey::Kp4);
    for (int frame = 0; frame < 12; ++frame) {
        steer();
        moveScreen(angle);
    }
    platform::pressKey(platform::PcKey::Kp5);
    ASSERT_TRUE(platform::state().keyboard.queueCount > 0 || platform::state().keyboard.sending);
    ASSERT_NE(platform::state().monitor.row, 0) << "copied mid-frame";

    std::vector<std::byte> saved(sizeof(platform::MachineState));
    std::memcpy(saved.data(), &platform::state(), saved.size());
    const platform::InterruptHandler handler = platform::vector(9);  // the program's own code
    const ProgramMemory program = programMemory();
    const auto nextFrame = [] {
        steer();
        moveScreen(angle);
        platform::advanceClock(platform::rowStartNs(platform::state().monitor.frame + 1, 0) - platform::nowNs());
        return std::make_pair(platform::nowNs(), platform::shownFrame().rgb);
    };
    const auto original = nextFrame();

    platform::bootMachine();
    std::memcpy(&platform::state(), saved.data(), saved.size());
    platform::setVector(9, handler);
    restoreProgramMemory(program);
    const auto copied = nextFrame();
    EXPECT_EQ(copied.first, original.first);
    EXPECT_TRUE(copied.second == original.second) << "the same frame";
    EXPECT_EQ(programMemory().ke[76], 1) << "keypad 5 arrived after the copy";
    closeSystem();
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

    EXPECT_EQ(readTextScreen(png("end")), std::vector<std::string>(platform::kTextRows))
        << "Esc: back in text mode, nothing printed";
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
