// tilespin: the tile grid in the frame buffer, the trapezoid sampled from it
// (rows past the buffer included), the frame buffer's allocation, and
// (shared with tileroll) start-up, frame rate and the program run headless.
#include <gtest/gtest.h>

#include <algorithm>

#include "demobase/video.h"
#include "platform/dos.h"
#include "rotview/tables.h"
#include "support/coded_world.h"
#include "support/straight_walk.h"
#include "tilespin.h"

#include "support/rotating_view_tests.h"

namespace rotating_view {
INSTANTIATE_TEST_SUITE_P(Tilespin, RotatingViewProgram, ::testing::Values("tilespin"));
INSTANTIATE_TEST_SUITE_P(Tilespin, RotatingViewRun, ::testing::Values("tilespin"));
}  // namespace rotating_view

namespace {

constexpr std::uint8_t kStale = 0xEE;  // never a code of the made-up world

class TilespinTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        makeTable();
        rotating_view::resetSteering();
        screen = dos::farmalloc(kScreenBytes);
        ASSERT_FALSE(screen.empty());
    }
    void TearDown() override
    {
        dos::farfree(screen);
        screen = {};
        MachineTest::TearDown();
    }

    static std::uint8_t shown(int row, int column)
    {
        return dos::videoMemory()[static_cast<std::size_t>(row * 320 + column)];
    }
    static std::uint8_t buffer(int row, int column) { return screen[static_cast<std::size_t>(row * 320 + column)]; }
};

TEST_F(TilespinTest, GridCoversTheBufferFromTwentyPixelsBeforeTheOffset)
{
    const struct {
        std::int16_t xm, ym;
    } offsets[] = {{0, 0}, {19, 19}, {5, 12}};
    makeCodedWorld(map, mapData, CodedAxis::Column);
    for (const auto& o : offsets) {
        dos::farmemset(screen, kStale);
        xm = o.xm;
        ym = o.ym;
        drawTileGrid();
        for (int row = 0; row < 200; ++row)
            for (int column = 0; column < 320; ++column) {
                const bool grid = column >= 20 - o.xm && column < 320 - o.xm && row >= 20 - o.ym && row < 200 - o.ym;
                if (grid) {
                    ASSERT_EQ(buffer(row, column), codeOf(column - 20 + o.xm)) << column << "," << row;
                } else {
                    ASSERT_EQ(buffer(row, column), kStale) << column << "," << row;
                }
            }
    }
}

TEST_F(TilespinTest, FramesShowTheMapAtTheExactPixelOffset)
{
    const struct {
        std::int16_t angle, xo, yo, xm, ym;
        CodedAxis axis;
        int row, column;
        int mapPixel;  // the map pixel column or row the screen pixel shows
    } cases[] = {
        // Unrotated: the top row is buffer row 36 (map row 16), buffer columns 59..257.
        {0, 0, 0, 0, 0, CodedAxis::Row, 60, 85, 16},
        {0, 0, 0, 0, 0, CodedAxis::Column, 60, 85, 39},
        {0, 0, 0, 0, 0, CodedAxis::Column, 60, 196, 237},
        {0, 0, 0, 0, 0, CodedAxis::Row, 149, 55, 142},
        // The centre, buffer pixel (159, 100).
        {0, 0, 0, 0, 0, CodedAxis::Column, 90, 141, 139},
        {0, 0, 0, 0, 0, CodedAxis::Row, 90, 141, 80},
        // The pixel offset glides the picture pixel by pixel; the origin by tiles.
        {0, 0, 0, 5, 3, CodedAxis::Column, 60, 85, 44},
        {0, 0, 0, 5, 3, CodedAxis::Row, 60, 85, 19},
        {0, 3, 7, 0, 0, CodedAxis::Column, 60, 85, 60 + 39},
        {0, 3, 7, 0, 0, CodedAxis::Row, 60, 85, 140 + 16},
        // The grid wraps after map column 49: buffer column 257 lies in tile column 40 + 11 = 51, that is 1.
        {0, 40, 0, 0, 0, CodedAxis::Column, 60, 196, 1 * 20 + 17},
        // An eighth of a turn: the top-left corner samples buffer pixel (42, 125).
        {16, 0, 0, 0, 0, CodedAxis::Column, 60, 85, 22},
        {16, 0, 0, 0, 0, CodedAxis::Row, 60, 85, 105},
    };
    for (const auto& c : cases) {
        makeCodedWorld(map, mapData, c.axis);
        xo = c.xo;
        yo = c.yo;
        xm = c.xm;
        ym = c.ym;
        moveScreen(c.angle);
        EXPECT_EQ(shown(c.row, c.column), codeOf(c.mapPixel))
            << "angle " << c.angle << ", view " << c.xo << "+" << c.xm << "," << c.yo << "+" << c.ym
            << ": screen " << c.column << "," << c.row;
    }
}

TEST_F(TilespinTest, SamplesPastTheBufferShowIndexZero)
{
    // At an eighth of a turn the far right corner samples buffer row -15 and the
    // near left corner row 214; the rim rows between hold something else.
    makeCodedWorld(map, mapData, CodedAxis::Row);
    dos::farmemset(screen, kStale);
    moveScreen(16);
    EXPECT_EQ(shown(60, 196), 0);
    EXPECT_EQ(shown(149, 55), 0);
    int zeros = 0, stale = 0;
    for (int row = 60; row <= 149; ++row)
        for (int column = 55; column <= 226; ++column) {
            zeros += shown(row, column) == 0 && rotating_view::insideTrapezoid(row, column);
            stale += shown(row, column) == kStale;
        }
    EXPECT_GT(zeros, 2);
    EXPECT_GT(stale, 0) << "the rim rows inside the buffer are sampled as they are";
}

TEST_F(TilespinTest, EveryHeadingDrawsWhatSamplingEachPointOnItsOwnDraws)
{
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>(i * 7 + i / 320 * 3);
    const auto vga = dos::videoMemory();
    for (std::int16_t angle = 0; angle < kAngleSteps; ++angle) {
        std::fill(vga.begin(), vga.end(), kStale);
        drawTrapezoid(angle);
        const StraightWalk want = walkStraight(100, angle, kStale, [](std::int16_t ssx, std::int16_t ssy) {
            return ssy < 0 || ssy >= 200 ? std::uint8_t{0} : buffer(ssy, ssx);
        });
        ASSERT_TRUE(std::equal(want.screen.begin(), want.screen.end(), vga.begin())) << "angle " << angle;
    }
}

TEST_F(TilespinTest, RimRowsKeepWhatAnEarlierFrameDrew)
{
    // At angle 8 the top right corner of the trapezoid samples buffer pixel (224, 3).
    makeCodedWorld(map, mapData, CodedAxis::Row);
    moveScreen(8);
    EXPECT_EQ(shown(60, 196), 0) << "nothing drawn there yet";
    ym = 19;
    moveScreen(8);
    EXPECT_EQ(shown(60, 196), codeOf(2)) << "buffer row 3 is map row 3 - 20 + 19";
    ym = 0;
    moveScreen(8);
    EXPECT_EQ(shown(60, 196), codeOf(2)) << "the grid no longer reaches row 3: what ym 19 drew stays";
}

TEST_F(TilespinTest, NoMemoryForTheFrameBufferEndsBeforeTheDisplayChanges)
{
    rotating_view::copyWorldFiles(scratch);
    platform::setFreeMemory(kScreenBytes - 1);
    EXPECT_EXIT((reportMachineAtExit(), initialize()), ::testing::ExitedWithCode(1),
                std::string("tilespin: not enough memory for the 64000-byte frame buffer\n\\[left: ") +
                    kUntouched);
}

// Whole runs end at the machine time, and show the frames, recorded from the
// program as it first ran: faster host code must not change either.
TEST_F(TilespinTest, KeyScriptsEndAtTheRecordedTimeWithTheRecordedFrames)
{
    rotating_view::expectRecordedSteering(scratch, {.at486 = {3628105300u, 254u, 0x6457bb4ddaf7509f},
                                                    .at386 = {3648064000u, 255u, 0x77c3ae0944582458},
                                                    .unlimited = {440171072u, 30u, 0xf2506dd42ed1de6a}});
}

}  // namespace
