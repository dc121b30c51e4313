// pcxshow: its routines, and the program run headless end to end.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "demobase/palette.h"
#include "picture_show.h"
#include "picture_show_main.h"
#include "platform/dos.h"
#include "support/machine_fixture.h"
#include "support/run_record.h"
#include "support/snapshot.h"

namespace {

class PcxshowTest : public MachineTest {};

TEST_F(PcxshowTest, PaletteCycleTurnsTheRingTowardItsStart)
{
    std::array<palette_256, 16> p{};
    for (std::uint8_t i = 0; i < 16; ++i) p[i] = {i, i, i};
    paletteCycle(9, 12, p);
    EXPECT_EQ(p[9].red, 10);
    EXPECT_EQ(p[11].green, 12);
    EXPECT_EQ(p[12].blue, 9);
    EXPECT_EQ(p[8].red, 8);
    EXPECT_EQ(p[13].red, 13);
    for (int i = 0; i < 3; ++i) paletteCycle(9, 12, p);
    for (std::uint8_t i = 0; i < 16; ++i) EXPECT_EQ(p[i].red, i);  // four turns: back home
    paletteCycle(9, 9, p);
    EXPECT_EQ(p[9].red, 9);
}

TEST_F(PcxshowTest, MemCopyCopiesExactlyTheCount)
{
    for (std::uint16_t count : {std::uint16_t{1}, std::uint16_t{5}}) {
        std::array<std::uint8_t, 8> src{1, 2, 3, 4, 5, 6, 7, 8};
        std::array<std::uint8_t, 8> dst{};
        memCopy(dst, src, count);
        for (std::size_t i = 0; i < dst.size(); ++i) EXPECT_EQ(dst[i], i < count ? src[i] : 0) << count;
    }
}

TEST_F(PcxshowTest, RollWrapsRowsAndLeavesTheRestAlone)
{
    std::vector<std::uint8_t> picture(64000);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i % 251);
    const auto original = picture;
    extra2 = picture;
    rotateScreen1(0, 67);
    EXPECT_EQ(picture[0], original[1]);
    EXPECT_EQ(picture[319], original[0]);
    EXPECT_EQ(picture[66 * 320 + 319], original[66 * 320]);
    EXPECT_TRUE(std::equal(picture.begin() + 67 * 320, picture.end(), original.begin() + 67 * 320));
    for (int pass = 1; pass < 320; ++pass) rotateScreen1(0, 67);
    EXPECT_EQ(picture, original);  // a full turn every 320 passes
}

TEST_F(PcxshowTest, CompositeIsTheBandAndedWithItsMask)
{
    std::vector<std::uint8_t> picture(64000, 0);
    for (std::size_t i = 0; i < 31040; ++i) picture[i] = static_cast<std::uint8_t>(i % 200 + 1);
    std::fill(picture.begin() + 31040, picture.begin() + 62080, 255);
    picture[31040 + 5] = 0;   // a mask pixel of 0 blacks out the band
    picture[31040 + 6] = 0x0F;
    extra1 = dos::videoMemory().subspan(9600);
    extra2 = picture;
    fixedComposite();
    const auto vga = dos::videoMemory();
    EXPECT_EQ(vga[9600], 1);
    EXPECT_EQ(vga[9605], 0);
    EXPECT_EQ(vga[9606], (6 % 200 + 1) & 0x0F);
    EXPECT_EQ(vga[9600 + 31039], 31039 % 200 + 1);
    EXPECT_EQ(vga[9600 + 31040], 0);  // row 127 is never written
    EXPECT_EQ(vga[9599], 0);
}

TEST_F(PcxshowTest, NoMemoryForThePictureEndsBeforeTheModeChanges)
{
    platform::setFreeMemory(1000);
    EXPECT_EXIT(initialize(), ::testing::ExitedWithCode(1), "not enough memory");
}

// Whole runs end at the machine time, and show the frames, recorded from the
// program as it first ran: faster host code must not change either.
TEST_F(PcxshowTest, KeyScriptsEndAtTheRecordedTimeWithTheRecordedFrames)
{
    std::filesystem::copy_file(std::filesystem::path(DEMO_DATA_DIR) / "kavdemo.pcx", scratch / "kavdemo.pcx");
    const struct {
        platform::SpeedName speed;
        const char* keys;
        RunRecord recorded;
    } runs[] = {
        {platform::SpeedName::Dx2_66, "2500:A", {2510094903u, 176u, 0xdee3637888e65f70}},
        {platform::SpeedName::Dx40_386, "1700:x", {1725388131u, 121u, 0x4e430635e0e87e54}},
        {platform::SpeedName::Unlimited, "1300:left", {1311532960u, 92u, 0x8d8f61a5af6e3b28}},
    };
    for (const auto& run : runs)
        EXPECT_EQ(recordRun(run.speed, run.keys, [] { pictureShowMain(); }), run.recorded) << run.keys;
}

// ---- The program itself ----------------------------------------------------

bool rowsBlack(const std::vector<std::uint8_t>& rgb, int first, int last)
{
    return std::all_of(rgb.begin() + first * 960, rgb.begin() + (last + 1) * 960, [](auto v) { return v == 0; });
}

class PcxshowRun : public ::testing::Test {
protected:
    std::filesystem::path data = DEMO_DATA_DIR;
    ScratchDir scratch{currentTestLabel()};
    const std::filesystem::path& out = scratch.path();
};

TEST_F(PcxshowRun, KeyEndsTheShowWithItsCharacterCode)
{
    struct Case {
        const char* keys;
        int status;
    } cases[] = {{"3000:A", 65}, {"500:x", 'x'}, {"800:left", 0}, {"100:esc", 27}};
    for (const auto& c : cases) {
        const auto run = runProgram("pcxshow", data, {std::string("DEMO_KEYS=") + c.keys, "DEMO_TIMEOUT=10000"});
        EXPECT_EQ(run.status, c.status) << c.keys << ": " << run.output;
    }
}

TEST_F(PcxshowRun, ShowsTheCompositeBetweenBlackBorders)
{
    const auto png = out / "p.png";
    const auto run = runProgram("pcxshow", data, {"DEMO_KEYS=3000:A", "DEMO_SNAPSHOT=" + png.string()});
    ASSERT_EQ(run.status, 65) << run.output;
    const auto rgb = readSnapshot(png);
    ASSERT_EQ(rgb.size(), 320u * 200 * 3);
    EXPECT_TRUE(rowsBlack(rgb, 0, 29));
    EXPECT_TRUE(rowsBlack(rgb, 127, 199));
    EXPECT_FALSE(rowsBlack(rgb, 30, 96));
    EXPECT_FALSE(rowsBlack(rgb, 97, 126));
}

TEST_F(PcxshowRun, TheBandMovesOnePixelPerFrame)
{
    // 70 frames a second: snapshots a second apart differ in the band, not in the fixed rows.
    const auto a = out / "a.png", b = out / "b.png";
    const auto run = runProgram("pcxshow", data,
                                {"DEMO_KEYS=2500:A", "DEMO_SNAPSHOTS=1000:" + a.string() + " 2000:" + b.string()});
    ASSERT_EQ(run.status, 65) << run.output;
    const auto first = readSnapshot(a), second = readSnapshot(b);
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(std::equal(first.begin() + 30 * 960, first.begin() + 97 * 960, second.begin() + 30 * 960));
}

TEST_F(PcxshowRun, KeyWaitingBeforeTheLoopMeansNoPass)
{
    // The key at 0 ms is in the buffer before the loop starts: the screen keeps
    // the fixed composite of the unrolled picture in its own colours.
    const auto png = out / "now.png";
    const auto run = runProgram("pcxshow", data, {"DEMO_KEYS=0:z", "DEMO_SNAPSHOT=" + png.string()});
    ASSERT_EQ(run.status, 'z') << run.output;

    platform::bootMachine();
    std::vector<std::uint8_t> picture(64000);
    ASSERT_EQ(pcx((data / "kavdemo.pcx").c_str(), picture), 0);
    std::vector<std::uint8_t> expected(320 * 200 * 3, 0);
    for (std::size_t i = 0; i < 31040; ++i) {
        const std::size_t entry = (picture[i] & picture[i + 31040]) * std::size_t{3};
        for (std::size_t c = 0; c < 3; ++c) {
            const std::uint8_t v = _palette[entry + c];
            expected[(9600 + i) * 3 + c] = static_cast<std::uint8_t>(v << 2 | v >> 4);
        }
    }
    EXPECT_EQ(readSnapshot(png), expected);
}

TEST_F(PcxshowRun, MissingPictureEndsBeforeTheModeChanges)
{
    const auto png = out / "none.png";
    const auto run = runProgram("pcxshow", out, {"DEMO_KEYS=100:a", "DEMO_SNAPSHOT=" + png.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("kavdemo.pcx: missing"), std::string::npos) << run.output;
    EXPECT_EQ(screenText(readTextScreen(png)).find("kavdemo.pcx: missing"), 0u) << "still the text screen";
}

}  // namespace
