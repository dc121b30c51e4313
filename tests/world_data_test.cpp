// The world files of tilespin, tileroll and intro: their shape, the ground
// intro walks on, and the seams the rotating views would show.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datagen/generators.h"
#include "datagen/palette_text.h"
#include "datagen/world_tiles.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kSide = 50;
constexpr int kTile = 20;
constexpr int kPixels = kSide * kTile;

// intro's rules: it walks on tile numbers 1..3 and ends when the character
// leaves columns 1..48, rows 3..48; it cannot reach column 0.
bool walkable(int tile)
{
    return tile >= 1 && tile <= 3;
}
bool inPlayArea(int column, int row)
{
    return column >= 1 && column <= 48 && row >= 3 && row <= 48;
}
constexpr std::pair<int, int> kStart{25, 3};

Bytes readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct WorldFiles {
    Bytes palette, map, tiles;
};

class World : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        files = generate();
    }

    static WorldFiles generate()
    {
        const ScratchDir dir("world-data");
        datagen::writeWorld(dir.path());
        return {readAll(dir / "kav.pal"), readAll(dir / "kav.map"), readAll(dir / "kav.til")};
    }

    static int tileAt(int column, int row)
    {
        const int c = (column % kSide + kSide) % kSide;
        const int r = (row % kSide + kSide) % kSide;
        return files.map.at(static_cast<std::size_t>(4 + r * kSide + c));
    }

    static int tilePixel(int tile, int x, int y)
    {
        return files.tiles.at(static_cast<std::size_t>(6 + tile * 400 + y * kTile + x));
    }

    // The colour the display shows at a pixel of the flattened map (wrapping).
    static std::array<int, 3> shownAt(int x, int y)
    {
        x = (x % kPixels + kPixels) % kPixels;
        y = (y % kPixels + kPixels) % kPixels;
        const auto entry = static_cast<std::size_t>(tilePixel(tileAt(x / kTile, y / kTile), x % kTile, y % kTile));
        return {files.palette[entry * 3] >> 2, files.palette[entry * 3 + 1] >> 2, files.palette[entry * 3 + 2] >> 2};
    }

    // The tiles intro can walk to from the start without leaving the play area.
    static std::set<std::pair<int, int>> startRegion()
    {
        std::set<std::pair<int, int>> seen{kStart};
        std::queue<std::pair<int, int>> open;
        open.push(kStart);
        while (!open.empty()) {
            const auto [c, r] = open.front();
            open.pop();
            for (auto [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const std::pair next{c + dc, r + dr};
                if (inPlayArea(next.first, next.second) && walkable(tileAt(next.first, next.second)) &&
                    seen.insert(next).second) {
                    open.push(next);
                }
            }
        }
        return seen;
    }

    inline static WorldFiles files;
};

TEST_F(World, FilesHaveTheirSizesAndHeaders)
{
    EXPECT_EQ(files.palette.size(), 768u);
    ASSERT_EQ(files.map.size(), 4u + kSide * kSide);
    ASSERT_EQ(files.tiles.size(), 6u + 36 * 400);
    EXPECT_EQ(std::string(files.map.begin(), files.map.begin() + 4), "KAVM");
    EXPECT_EQ(std::string(files.tiles.begin(), files.tiles.begin() + 6), "KAVT36");
}

TEST_F(World, PaletteKeepsTheSharedEntriesAndEveryTerrainShadeIsItsOwnColour)
{
    // Text is drawn in the PC's text colours: 0 black, 7 light grey, 15 white.
    for (const auto& [entry, level] : {std::pair{0, 0}, {7, 170}, {15, 255}}) {
        for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(files.palette[entry * 3 + c], level) << "entry " << entry;
    }
    // The sprites look alike over the world and over the battle picture.
    const datagen::Palette8 battle = datagen::paletteArt("battle");
    for (std::size_t i = 16; i < 64; ++i) {
        EXPECT_EQ(files.palette[i * 3], battle[i].r) << "entry " << i;
        EXPECT_EQ(files.palette[i * 3 + 1], battle[i].g) << "entry " << i;
        EXPECT_EQ(files.palette[i * 3 + 2], battle[i].b) << "entry " << i;
    }
    // The programs keep six bits per component; no two terrain shades may merge.
    std::set<std::array<int, 3>> shown;
    for (std::size_t i = 64; i < 256; ++i) {
        shown.insert({files.palette[i * 3] >> 2, files.palette[i * 3 + 1] >> 2, files.palette[i * 3 + 2] >> 2});
    }
    EXPECT_EQ(shown.size(), 192u);
}

TEST_F(World, EveryTileNumberNamesATile)
{
    for (std::size_t i = 4; i < files.map.size(); ++i) {
        EXPECT_LT(files.map[i], 36) << "map cell " << i - 4;
    }
}

TEST_F(World, StartAndWandererPlacesAreWalkable)
{
    EXPECT_TRUE(walkable(tileAt(kStart.first, kStart.second)));
    for (int column = 8; column <= 22; ++column) {
        EXPECT_TRUE(walkable(tileAt(column, 8))) << "column " << column;
    }
}

TEST_F(World, StartOpensOntoALargeRegionThatHoldsEveryWanderer)
{
    const auto region = startRegion();
    EXPECT_GE(region.size(), 600u);
    for (int column = 8; column <= 22; ++column) {
        EXPECT_TRUE(region.count({column, 8})) << "wanderer place at column " << column << " is cut off";
    }
}

// The ways out, as the README tells them: the causeway's two columns, north
// of the road a few steps east of the start and at the map's bottom row; no
// tile of the last column can be reached.
TEST_F(World, TheWaysOutAreTheCausewayNorthAndSouth)
{
    std::set<std::pair<int, int>> exits;
    for (const auto& [c, r] : startRegion()) {
        for (auto [dc, dr] : {std::pair{1, 0}, {0, -1}, {0, 1}}) {
            if (!inPlayArea(c + dc, r + dr) && walkable(tileAt(c + dc, r + dr))) exits.insert({c + dc, r + dr});
        }
    }
    EXPECT_EQ(exits, (std::set<std::pair<int, int>>{{29, 2}, {30, 2}, {29, 49}, {30, 49}}));
}

// Trees, stones, flowers and the fountain stand on the ground around them:
// their outer ring of pixels is that ground's, so they sit on it seamlessly.
TEST_F(World, ObjectsKeepTheEdgesOfTheGroundTheyStandOn)
{
    using namespace datagen;
    const std::array<std::pair<int, int>, 7> kOnGround{{{kFlowerGrass, kGrass},
                                                        {kOak, kGrass},
                                                        {kPine, kGrass},
                                                        {kBush, kGrass},
                                                        {kBoulder, kGrass},
                                                        {kFountain, kCobble},
                                                        {kLilies, kWater}}};
    for (auto [object, ground] : kOnGround) {
        for (int i = 0; i < kTile; ++i) {
            for (auto [x, y] : {std::pair{i, 0}, {i, kTile - 1}, {0, i}, {kTile - 1, i}}) {
                EXPECT_EQ(tilePixel(object, x, y), tilePixel(ground, x, y))
                    << "tile " << object << " at " << x << "," << y;
            }
        }
    }
}

// Where two tiles meet, they agree on which of their shared corners lie in
// water, across the wrapping edges too (the causeway's cobbles cross water).
TEST_F(World, ShoresRunOnAcrossEveryEdge)
{
    using namespace datagen;
    auto wetCorners = [](int tile) {
        switch (tile) {
        case kWater:
        case kLilies: return kCornerNW | kCornerNE | kCornerSW | kCornerSE;
        case kShoreSE: return kCornerSE;
        case kShoreSW: return kCornerSW;
        case kShoreNE: return kCornerNE;
        case kShoreNW: return kCornerNW;
        case kShoreS: return kCornerSW | kCornerSE;
        case kShoreN: return kCornerNW | kCornerNE;
        case kShoreE: return kCornerNE | kCornerSE;
        case kShoreW: return kCornerNW | kCornerSW;
        default: return 0;
        }
    };
    auto bit = [](int corners, int mask) { return (corners & mask) != 0; };
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const int here = tileAt(c, r), east = tileAt(c + 1, r), south = tileAt(c, r + 1);
            const int a = wetCorners(here);
            if (here != kCobble && east != kCobble) {
                const int b = wetCorners(east);
                EXPECT_EQ(bit(a, kCornerNE), bit(b, kCornerNW)) << "column " << c << ", row " << r;
                EXPECT_EQ(bit(a, kCornerSE), bit(b, kCornerSW)) << "column " << c << ", row " << r;
            }
            if (here != kCobble && south != kCobble) {
                const int b = wetCorners(south);
                EXPECT_EQ(bit(a, kCornerSW), bit(b, kCornerNW)) << "column " << c << ", row " << r;
                EXPECT_EQ(bit(a, kCornerSE), bit(b, kCornerNE)) << "column " << c << ", row " << r;
            }
        }
    }
}

// The rotating views put column 49 beside column 0 and row 49 above row 0:
// crossing there must step no harsher than crossing an ordinary tile edge.
TEST_F(World, WrappingEdgesShowNoSeam)
{
    auto step = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    // Total colour step across the tile edge before pixel column (or row) `at`.
    auto across = [&](int at, bool columns) {
        long total = 0;
        for (int i = 0; i < kPixels; ++i) {
            total += columns ? step(shownAt(at - 1, i), shownAt(at, i)) : step(shownAt(i, at - 1), shownAt(i, at));
        }
        return total;
    };
    for (bool columns : {true, false}) {
        long inside = 0;
        for (int edge = 1; edge < kSide; ++edge) {
            inside += across(edge * kTile, columns);
        }
        EXPECT_LE(across(0, columns), inside / (kSide - 1)) << (columns ? "columns 49|0" : "rows 49|0");
    }
}

}  // namespace
