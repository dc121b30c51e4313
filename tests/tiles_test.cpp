// Map and tile set loading, tilePut, and the two ways scrollx/scrolly move
// the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demobase/scroll/scroll_axis.h"
#include "demobase/tiles.h"
#include "demobase/video.h"
#include "platform/machine.h"
#include "support/coded_world.h"
#include "support/machine_fixture.h"

namespace {

class TilesTest : public MachineTest {};

TEST_F(TilesTest, MapRowsFollowTheFourHeaderBytes)
{
    std::vector<std::uint8_t> file{0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 2500; ++i) file.push_back(static_cast<std::uint8_t>(i % 36));
    writeFile("kav.map", file);
    WorldMap map{};
    loadMap("kav.map", map);
    EXPECT_EQ(map[0][0], 0);
    EXPECT_EQ(map[0][49], 13);
    EXPECT_EQ(map[1][0], 14);
    EXPECT_EQ(map[49][49], 2499 % 36);

    TileMap<20, 20> field{};  // the same file read as a 20x20 map: the rest is not read
    loadMap("kav.map", field);
    EXPECT_EQ(field[1][0], 20);
    EXPECT_EQ(field[19][19], 399 % 36);
}

TEST_F(TilesTest, TilePicturesFollowTheSixHeaderBytesInTileOrder)
{
    std::vector<std::uint8_t> file(6, 0xFF);
    for (int t = 0; t < 36; ++t)
        for (int k = 0; k < 400; ++k) file.push_back(static_cast<std::uint8_t>(t * 7 + k));
    file.resize(file.size() - 100);  // the last picture comes up short
    writeFile("kav.til", file);
    WorldTileSet mapData{};
    mapData[35].fill(0xEE);
    loadTileSet("kav.til", mapData);
    EXPECT_EQ(mapData[0][0], 0);
    EXPECT_EQ(mapData[0][399], 399 % 256);
    EXPECT_EQ(mapData[1][0], 7);
    EXPECT_EQ(mapData[35][299], (35 * 7 + 299) % 256);
    EXPECT_EQ(mapData[35][300], 0xEE);  // what the short read did not reach stays
}

TEST_F(TilesTest, MapNamingAMissingTileEndsTheProgram)
{
    WorldMap map{};
    requireTileNumbers("kav.map", map, kWorldTileCount);  // all 0: fine
    map[2][3] = 36;
    EXPECT_EXIT(requireTileNumbers("kav.map", map, kWorldTileCount), ::testing::ExitedWithCode(1),
                "kav.map: tile number 36 at row 2, column 3, the program needs tile numbers below 36");
}

TEST_F(TilesTest, TilePutFillsExactlyItsSquare)
{
    TilePicture tile{};
    for (std::size_t k = 0; k < tile.size(); ++k) tile[k] = static_cast<std::uint8_t>(k % 255 + 1);
    screen = dos::farmalloc(kScreenBytes);
    ASSERT_FALSE(screen.empty());
    struct Case {
        std::int16_t x, y;
    } cases[] = {{300, 180}, {0, 0}, {137, 61}};
    for (const Case& c : cases) {
        dos::farmemset(screen, 0);
        tilePut(c.x, c.y, tile);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const bool inside = x >= c.x && x < c.x + 20 && y >= c.y && y < c.y + 20;
                const int expected = inside ? tile[static_cast<std::size_t>((y - c.y) * 20 + x - c.x)] : 0;
                ASSERT_EQ(screen[static_cast<std::size_t>(y * 320 + x)], expected)
                    << "tile at " << c.x << "," << c.y << ": pixel " << x << "," << y;
            }
    }
    dos::farfree(screen);
    screen = {};
}

TEST_F(TilesTest, TileViewShowsTheMapFromTheViewPositionInTheWindow)
{
    WorldMap map{};
    WorldTileSet columns{}, rows{};
    makeCodedWorld(map, columns, CodedAxis::Column);
    makeCodedWorld(map, rows, CodedAxis::Row);
    screen = dos::farmalloc(kScreenBytes);
    ASSERT_FALSE(screen.empty());
    const struct {
        std::int16_t xo, yo, xm, ym;
    } views[] = {{0, 0, 0, 0}, {17, 3, 0, 0}, {2, 5, 18, 0}, {4, 1, 0, 6}, {34, 40, 19, 19}};
    for (const auto& v : views) {
        xo = v.xo, yo = v.yo, xm = v.xm, ym = v.ym;
        // Every window pixel (x, y) shows map pixel (20 xo + xm + x, 20 yo + ym + y).
        for (const auto& [tiles, axis] : {std::pair{&columns, CodedAxis::Column}, std::pair{&rows, CodedAxis::Row}}) {
            dos::farmemset(screen, 0);
            drawTileView(map, *tiles);
            for (int y = 20; y < 180; ++y)
                for (int x = 20; x < 300; ++x) {
                    const int mapPixel = axis == CodedAxis::Column ? 20 * xo + xm + x : 20 * yo + ym + y;
                    ASSERT_EQ(screen[static_cast<std::size_t>(y * 320 + x)], codeOf(mapPixel % 120))
                        << "view " << xo << "," << yo << " +" << xm << "," << ym << ": pixel " << x << "," << y;
                }
        }
        EXPECT_EQ(screen[static_cast<std::size_t>(19 - xm)], 0) << "view row 0 is not drawn";
    }
    xo = yo = xm = ym = 0;
    dos::farfree(screen);
    screen = {};
}

struct Step {
    std::int16_t o, m, d;      // before, and the move
    std::int16_t wantO, wantM;  // after
};

TEST(ScrollTest, WrappingVariantAtTheEdges)
{
    const Step steps[] = {
        {0, 5, -7, 49, 18}, {49, 19, 1, 0, 0}, {10, 0, -32, 8, 8},
        {0, 0, -1, 49, 19}, {49, 0, 32, 0, 12}, {25, 10, 0, 25, 10},
    };
    for (const Step& s : steps) {
        std::int16_t o = s.o, m = s.m;
        wrapScroll(o, m, s.d, 50);
        EXPECT_EQ(o, s.wantO) << s.o << "," << s.m << " by " << s.d;
        EXPECT_EQ(m, s.wantM) << s.o << "," << s.m << " by " << s.d;
    }
}

TEST(ScrollTest, WrappingVariantMovesModuloTheMapForAnyStepBelowAThousand)
{
    for (int start : {0, 5, 19, 20, 517, 980, 999})
        for (int d = -999; d <= 999; ++d) {
            auto o = static_cast<std::int16_t>(start / 20), m = static_cast<std::int16_t>(start % 20);
            wrapScroll(o, m, static_cast<std::int16_t>(d), 50);
            ASSERT_TRUE(m >= 0 && m <= 19 && o >= 0 && o <= 49) << start << " by " << d;
            ASSERT_EQ(20 * o + m, ((start + d) % 1000 + 1000) % 1000) << start << " by " << d;
        }
}

TEST(ScrollTest, StoppingVariantAtTheEdges)
{
    // intro's columns stop at tile 36, fieldwalk's at 6.
    const struct {
        std::int16_t last;
        Step step;
    } cases[] = {
        {36, {0, 1, -2, 0, 0}},   {36, {36, 18, 2, 36, 19}}, {36, {35, 18, 2, 36, 0}},
        {36, {1, 0, -20, 0, 0}},  {36, {0, 0, -20, 0, 0}},   {6, {6, 19, 4, 6, 19}},
        {6, {5, 19, 20, 6, 19}},  {6, {6, 0, -1, 5, 19}},
    };
    for (const auto& c : cases) {
        std::int16_t o = c.step.o, m = c.step.m;
        stopScroll(o, m, c.step.d, c.last);
        EXPECT_EQ(o, c.step.wantO) << c.step.o << "," << c.step.m << " by " << c.step.d << " up to " << c.last;
        EXPECT_EQ(m, c.step.wantM) << c.step.o << "," << c.step.m << " by " << c.step.d << " up to " << c.last;
    }
}

TEST(ScrollTest, StoppingVariantClampsEverySmallStep)
{
    for (std::int16_t last : {std::int16_t{6}, std::int16_t{36}}) {
        const int end = 20 * last + 19;
        for (int start = 0; start <= end; ++start)
            for (int d = -20; d <= 20; ++d) {
                auto o = static_cast<std::int16_t>(start / 20), m = static_cast<std::int16_t>(start % 20);
                stopScroll(o, m, static_cast<std::int16_t>(d), last);
                ASSERT_EQ(20 * o + m, std::clamp(start + d, 0, end)) << start << " by " << d;
            }
    }
}

}  // namespace
