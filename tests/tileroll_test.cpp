// tileroll: the trapezoid sampled straight from the map, the steering, and
// (shared with tilespin) start-up, frame rate and the program run headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>

#include "platform/dos.h"
#include "rotview/heading.h"
#include "rotview/steering.h"
#include "rotview/tables.h"
#include "support/coded_world.h"
#include "support/straight_walk.h"
#include "map_places.h"
#include "tileroll.h"

#include "support/rotating_view_tests.h"

namespace rotating_view {
INSTANTIATE_TEST_SUITE_P(Tileroll, RotatingViewProgram, ::testing::Values("tileroll"));
INSTANTIATE_TEST_SUITE_P(Tileroll, RotatingViewRun, ::testing::Values("tileroll"));
}  // namespace rotating_view

namespace {

class TilerollTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        makeTable();
        rotating_view::resetSteering();
    }

    static std::uint8_t shown(int row, int column)
    {
        return dos::videoMemory()[static_cast<std::size_t>(row * 320 + column)];
    }
};

TEST_F(TilerollTest, FramesShowTheMapPixelsTheirRotationNames)
{
    const struct {
        std::int16_t angle, xo, yo, xm, ym;
        CodedAxis axis;
        int row, column;
        int mapPixel;  // the map pixel column or row the screen pixel shows
    } cases[] = {
        // Unrotated: the top row is map row 115, columns 59..257; the centre (159, 179).
        {0, 0, 0, 0, 0, CodedAxis::Row, 60, 85, 115},
        {0, 0, 0, 0, 0, CodedAxis::Row, 60, 196, 115},
        {0, 0, 0, 0, 0, CodedAxis::Column, 60, 85, 59},
        {0, 0, 0, 0, 0, CodedAxis::Column, 60, 196, 257},
        {0, 0, 0, 0, 0, CodedAxis::Row, 149, 55, 241},
        {0, 0, 0, 0, 0, CodedAxis::Column, 90, 141, 159},
        {0, 0, 0, 0, 0, CodedAxis::Row, 90, 141, 179},
        // A quarter turn: the top row looks along -x, at map column 95.
        {32, 0, 0, 0, 0, CodedAxis::Column, 60, 85, 95},
        {32, 0, 0, 0, 0, CodedAxis::Column, 60, 196, 95},
        {32, 0, 0, 0, 0, CodedAxis::Row, 60, 85, 279},
        {32, 0, 0, 0, 0, CodedAxis::Row, 60, 196, 81},
        // Half a turn: everything mirrored about the centre.
        {64, 0, 0, 0, 0, CodedAxis::Row, 60, 85, 242},
        {64, 0, 0, 0, 0, CodedAxis::Column, 60, 85, 258},
        {64, 0, 0, 0, 0, CodedAxis::Column, 60, 196, 61},
        // The origin tile moves the picture by whole tiles; xm, ym do not move it.
        {0, 3, 7, 13, 17, CodedAxis::Column, 60, 85, 60 + 59},
        {0, 3, 7, 13, 17, CodedAxis::Row, 60, 85, 140 + 115},
        // Past the map's right edge tile column 57 is column 7 again.
        {0, 45, 0, 0, 0, CodedAxis::Column, 60, 196, 7 * 20 + 17},
    };
    for (const auto& c : cases) {
        makeCodedWorld(map, mapData, c.axis);
        xo = c.xo;
        yo = c.yo;
        xm = c.xm;
        ym = c.ym;
        moveScreen(c.angle);
        EXPECT_EQ(shown(c.row, c.column), codeOf(c.mapPixel))
            << "angle " << c.angle << ", origin " << c.xo << "," << c.yo << ": screen " << c.column << ","
            << c.row;
    }
}

// The map pixel a sample point shows, worked out as the program's loop
// describes it: divisions by 20 with their remainders and the wrap tests.
std::uint8_t mapPixelOnItsOwn(std::int16_t ssx, std::int16_t ssy)
{
    int vx = ssx / 20 + xo;
    if (vx >= 50) vx -= 50;
    int vy = ssy / 20 + yo;
    if (vy >= 50) vy -= 50;
    const int vvx = ssx % 20;
    const int vvy = ssy % 20 * 20;
    return mapData[map[static_cast<std::size_t>(vy)][static_cast<std::size_t>(vx)]][static_cast<std::size_t>(vvy + vvx)];
}

TEST_F(TilerollTest, EveryHeadingDrawsWhatSamplingEachPointOnItsOwnDraws)
{
    for (std::size_t r = 0; r < kWorldSide; ++r)
        for (std::size_t c = 0; c < kWorldSide; ++c) map[r][c] = static_cast<std::uint8_t>((r * 7 + c * 3) % 36);
    for (std::size_t t = 0; t < kWorldTileCount; ++t)
        for (std::size_t k = 0; k < kTileBytes; ++k) mapData[t][k] = static_cast<std::uint8_t>(t * 13 + k);
    constexpr std::uint8_t kUntouched = 0xEE;
    const auto vga = dos::videoMemory();
    const struct {
        std::int16_t xo, yo;
    } origins[] = {{0, 0}, {17, 3}, {45, 47}, {49, 49}};
    for (const auto& origin : origins) {
        xo = origin.xo;
        yo = origin.yo;
        for (std::int16_t angle = 0; angle < kAngleSteps; ++angle) {
            std::fill(vga.begin(), vga.end(), kUntouched);
            moveScreen(angle);
            const StraightWalk want = walkStraight(179, angle, kUntouched, mapPixelOnItsOwn);
            ASSERT_TRUE(std::equal(want.screen.begin(), want.screen.end(), vga.begin()))
                << "angle " << angle << ", origin " << xo << "," << yo;
        }
    }
}

TEST(MapPlacesTest, EveryCellAndEveryPixelOfItIsPlacedAsThePortableWayPlacesIt)
{
    CellTiles cellTiles{};
    for (std::size_t i = 0; i < cellTiles.size(); ++i) cellTiles[i] = static_cast<std::uint8_t>((i * 7 + 3) % 36);
    // Every point of 0..319 on both axes, a row block at a time.
    for (int from = 0; from < 320 * 320; from += static_cast<int>(kRowBlock)) {
        RowPoints ssx{}, ssy{};
        for (std::size_t k = 0; k < kRowBlock; ++k) {
            const int point = (from + static_cast<int>(k)) % (320 * 320);
            ssx[k] = static_cast<std::int16_t>(point % 320);
            ssy[k] = static_cast<std::int16_t>(point / 320);
        }
        RowPlaces fast{}, portable{};
        placeInTiles(ssx, ssy, cellTiles, fast);
        placeInTilesPortably(ssx, ssy, cellTiles, portable);
        for (std::size_t k = 0; k < kRowBlock; ++k) {
            const int x = ssx[k], y = ssy[k];
            const int want = cellTiles[static_cast<std::size_t>(y / 20 * 16 + x / 20)] * 400 + y % 20 * 20 + x % 20;
            ASSERT_EQ(portable[k], want) << "point " << x << "," << y;
            ASSERT_EQ(fast[k], want) << "point " << x << "," << y;
        }
    }
}

void hold(std::uint8_t key) { _KS[key] = 1; }

TEST_F(TilerollTest, KeypadFiveFromRestReachesTopSpeedInSixteenFrames)
{
    hold(kKeyPad5);
    steer();
    EXPECT_EQ(yo, 49) << "the first frame already crosses the top edge";
    EXPECT_EQ(ym, 18);
    for (int frame = 2; frame <= 16; ++frame) steer();
    EXPECT_EQ(dd, 32);
    for (int frame = 17; frame <= 20; ++frame) steer();
    EXPECT_EQ(dd, 32);
    // 2 + 4 + ... + 32 + 4 * 32 = 400 pixels up: twenty tiles.
    EXPECT_EQ(yo, 30);
    EXPECT_EQ(ym, 0);
    EXPECT_EQ(xo, 0);
    EXPECT_EQ(xm, 0);
}

TEST_F(TilerollTest, LetGoTheViewCoastsToAStop)
{
    const struct {
        std::int16_t from;
        std::vector<std::int16_t> speeds;
    } cases[] = {{32, {28, 24, 20, 16, 12, 8, 4, 0, 0}}, {6, {2, 1, 0, 0}}, {3, {2, 1, 0}}};
    for (const auto& c : cases) {
        dd = c.from;
        for (std::int16_t want : c.speeds) {
            steer();
            EXPECT_EQ(dd, want) << "coasting from " << c.from;
        }
    }
    yo = ym = 0;
    dd = 4;
    steer();
    EXPECT_EQ(dd, 0);
    EXPECT_EQ(yo, 0) << "speed 0 after the step: this frame does not move";
}

TEST_F(TilerollTest, KeypadsFourAndSixTurnAroundTheTable)
{
    hold(kKeyPad6);
    steer();
    EXPECT_EQ(angle, 127);
    _KS[kKeyPad6] = 0;
    hold(kKeyPad4);
    steer();
    EXPECT_EQ(angle, 0);
    hold(kKeyPad6);
    for (int frame = 0; frame < 5; ++frame) steer();
    EXPECT_EQ(angle, 0) << "both held: the two steps cancel";
}

TEST_F(TilerollTest, AtAQuarterTurnKeypadFiveTravelsTowardSmallerColumns)
{
    angle = 32;
    hold(kKeyPad5);
    steer();
    EXPECT_EQ(xo, 49);
    EXPECT_EQ(xm, 18);
    EXPECT_EQ(yo, 0);
    EXPECT_EQ(ym, 0);
}

// Whole runs end at the machine time, and show the frames, recorded from the
// program as it first ran: faster host code must not change either.
TEST_F(TilerollTest, KeyScriptsEndAtTheRecordedTimeWithTheRecordedFrames)
{
    rotating_view::expectRecordedSteering(scratch, {.at486 = {3653149000u, 256u, 0xdf4124cafce95a63},
                                                    .at386 = {3687044000u, 258u, 0x69da103acc9305b7},
                                                    .unlimited = {440053969u, 30u, 0xb954ba3a32784ef9}});
}

}  // namespace
