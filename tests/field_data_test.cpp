// The field files of fieldwalk ("kav2.map", "kav2.til"): their shape, the
// ways from the start to both exits under the program's rules, and the
// seams where the new pictures meet the ground around them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datagen/field_tiles.h"
#include "datagen/generators.h"
#include "programs/fieldwalk/fieldwalk.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Cell = std::pair<int, int>;  // column, row

constexpr int kSide = 20;
constexpr Cell kStart{7, 13};

Bytes readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FieldFiles {
    Bytes map, tiles;
};

FieldFiles generate()
{
    const ScratchDir dir("field-data");
    datagen::writeField(dir.path());
    return {readAll(dir / "kav2.map"), readAll(dir / "kav2.til")};
}

class Field : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        files = generate();
    }

    static int tileAt(Cell cell) { return files.map.at(static_cast<std::size_t>(4 + cell.second * kSide + cell.first)); }
    static int pixelOf(int tile, int x, int y)
    {
        return files.tiles.at(static_cast<std::size_t>(6 + tile * 400 + y * 20 + x));
    }

    // The 20 pixels along one side of a tile, left to right or top to bottom.
    static std::array<int, 20> sideOf(int tile, int side)
    {
        std::array<int, 20> pixels{};
        for (int i = 0; i < 20; ++i) {
            const bool across = side == datagen::field::kSideN || side == datagen::field::kSideS;
            const int edge = side == datagen::field::kSideS || side == datagen::field::kSideE ? 19 : 0;
            pixels[static_cast<std::size_t>(i)] = across ? pixelOf(tile, i, edge) : pixelOf(tile, edge, i);
        }
        return pixels;
    }

    // The cells the character can stand on, walking from the start, and
    // which exits it can step toward from them. Only rows first..last are
    // entered.
    static std::set<Cell> reachable(int firstRow, int lastRow, std::set<int>* exits = nullptr)
    {
        std::set<Cell> seen{kStart};
        std::queue<Cell> open;
        open.push(kStart);
        while (!open.empty()) {
            const auto [c, r] = open.front();
            open.pop();
            for (auto [dc, dr] : {Cell{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const Cell next{c + dc, r + dr};
                if (next.first < 0 || next.second < 0 || next.first >= kSide || next.second >= kSide) continue;
                const int tile = tileAt(next);
                if (exits && (tile == kExitOne || tile == kExitTwo)) exits->insert(tile);
                if (tile == kWalkable && next.second >= firstRow && next.second <= lastRow && seen.insert(next).second)
                    open.push(next);
            }
        }
        return seen;
    }

    inline static FieldFiles files;
};

TEST_F(Field, FilesHaveTheirSizesAndHeadersAndTheWorldsColours)
{
    ASSERT_EQ(files.map.size(), 404u);
    ASSERT_EQ(files.tiles.size(), 6u + 38 * 400);
    EXPECT_EQ(std::string(files.map.begin(), files.map.begin() + 4), "KAVM");
    EXPECT_EQ(std::string(files.tiles.begin(), files.tiles.begin() + 6), "KAVT38");
    for (std::size_t i = 4; i < files.map.size(); ++i) EXPECT_LT(files.map[i], 38) << "map cell " << i - 4;
    // Drawn in the world's colours only, never in those of the text or the sprites.
    for (std::size_t i = 6; i < files.tiles.size(); ++i) ASSERT_GE(files.tiles[i], 64) << "tile byte " << i - 6;
}

TEST_F(Field, TheOuterRowsAndColumnsBlockAndTheExitsLieInTheShownPart)
{
    for (int i = 0; i < kSide; ++i) {
        for (Cell edge : {Cell{i, 0}, Cell{i, kSide - 1}, Cell{0, i}, Cell{kSide - 1, i}}) {
            const int tile = tileAt(edge);
            EXPECT_TRUE(tile != kWalkable && tile != kExitOne && tile != kExitTwo)
                << "column " << edge.first << ", row " << edge.second << ": " << tile;
        }
    }
    std::vector<Cell> exits;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            if (tileAt({c, r}) == kExitOne || tileAt({c, r}) == kExitTwo) exits.push_back({c, r});
    ASSERT_EQ(exits.size(), 2u);
    EXPECT_NE(tileAt(exits[0]), tileAt(exits[1]));
    for (auto [c, r] : exits) {
        // The window shows map columns 1..18 and rows 1..18 at most.
        EXPECT_TRUE(c >= 1 && c <= 18 && r >= 1 && r <= 18) << "exit at column " << c << ", row " << r;
    }
}

TEST_F(Field, BothExitsCanBeReachedFromTheStart)
{
    EXPECT_EQ(tileAt(kStart), kWalkable);
    std::set<int> exits;
    const auto field = reachable(0, kSide - 1, &exits);
    EXPECT_EQ(exits, (std::set<int>{kExitOne, kExitTwo}));
    EXPECT_GE(field.size(), 40u) << "a field worth crossing";
}

// Started at view row 3, the character cannot scroll the view up until it has
// come down to row 15 (view row 5); no way leads north of row 11 before that,
// so the start never leads into a path the view cannot follow.
TEST_F(Field, TheWayNorthFirstLeadsDownToRowFifteen)
{
    for (const auto& [c, r] : reachable(11, 14)) {
        if (r == 11) {
            EXPECT_NE(tileAt({c, 10}), kWalkable) << "column " << c << " leads north of row 11";
        }
    }
    EXPECT_GT(reachable(11, 15).size(), reachable(11, 14).size()) << "the start leads down to row 15";
}

TEST_F(Field, VergesCarryThePathOnAcrossTheSidesTheyShareWithIt)
{
    using namespace datagen::field;
    const struct {
        int tile, sides;
    } verges[] = {{kVergeN, kSideN},           {kVergeE, kSideE},           {kVergeS, kSideS},
                  {kVergeW, kSideW},           {kVergeNE, kSideN | kSideE}, {kVergeSE, kSideS | kSideE},
                  {kVergeSW, kSideS | kSideW}, {kVergeNW, kSideN | kSideW}};
    // Along a shared side the verge shows the path's own pixels, so the
    // path's texture runs on across the edge.
    for (const auto& v : verges)
        for (int side : {kSideN, kSideE, kSideS, kSideW})
            if (v.sides & side) {
                EXPECT_EQ(sideOf(v.tile, side), sideOf(kPath, side)) << v.tile << ", side " << side;
            }
}

// The new pictures on the meadow keep its pixels round their rim; the crag
// does round its three by two tiles, but where the path leaves the cave.
TEST_F(Field, ThingsOnTheMeadowKeepItsRim)
{
    using namespace datagen::field;
    const struct {
        int tile, sides;  // the sides that must be the meadow's
    } rims[] = {{kStones, kSideN | kSideE | kSideS | kSideW},
                {kStump, kSideN | kSideE | kSideS | kSideW},
                {kPoppies, kSideN | kSideE | kSideS | kSideW},
                {kCragNW, kSideN | kSideW},
                {kCragN, kSideN},
                {kCragNE, kSideN | kSideE},
                {kCragSW, kSideS | kSideW},
                {kCragSE, kSideS | kSideE}};
    for (const auto& rim : rims)
        for (int side : {kSideN, kSideE, kSideS, kSideW})
            if (rim.sides & side) {
                EXPECT_EQ(sideOf(rim.tile, side), sideOf(kMeadow, side)) << rim.tile << ", side " << side;
            }
    EXPECT_EQ(sideOf(kCave, kSideS), sideOf(kPath, kSideS)) << "the path out of the cave";
}

}  // namespace
