// The maps' text grids: keys to tile numbers and to the map's rules, every
// broken grid refused with its file, its position and the rule, and the
// written form read back.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "datagen/field_map.h"
#include "datagen/map_grid.h"
#include "datagen/world_map.h"
#include "support/refusal.h"
#include "support/scratch_dir.h"

namespace {

constexpr std::array<std::string_view, 1> kRules{"water"};
const datagen::MapGridRules kTwoByTwo{4, kRules, 2, 2};

struct BrokenGrid {
    const char* what;
    const char* text;
    const char* message;  // after "m.txt:"
};

const BrokenGrid kBroken[] = {
    {"a tile number the tile set lacks", "# note\nkey a 4 a note\nrows\naa\naa\n",
     "2: key a: tile 4, the tile set has 4 (0..3)"},
    {"a rule the map does not know", "key ~ lava\nrows\n~~\n~~\n",
     "1: key ~: 'lava' is neither a tile number nor a rule of this map (water)"},
    {"a symbol keyed twice", "key a 1\nkey a 2\nrows\naa\naa\n", "2: 'a' was keyed at line 1"},
    {"a symbol without a key", "key a 1\nrows\naa\nab\n", "4:2: 'b' has no key"},
    {"rows of unequal length", "key a 1\nrows\naa\naaa\n", "4:3: a row of 3 cells, the rows above have 2"},
    {"a map of the wrong size", "key a 1\nrows\naa\naa\naa\n", "3: 2x3 cells, the map is 2x2"},
    {"no rows line", "key a 1\naa\n", "2: 'aa' is not a key line, a note or \"rows\""},
    {"a key line without a value", "key a\nrows\naa\naa\n", "1: a key line is: key SYMBOL TILE-or-RULE [note]"},
};

class MapGridRules : public ::testing::TestWithParam<BrokenGrid> {};

TEST_P(MapGridRules, NameTheFileThePositionAndTheRule)
{
    const BrokenGrid& c = GetParam();
    EXPECT_EQ(refusalOf([&] { datagen::parseMapGrid(c.text, "m.txt", kTwoByTwo); }), std::string("m.txt:") + c.message)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Broken, MapGridRules, ::testing::ValuesIn(kBroken));

TEST(MapGrid, KeysGiveTileNumbersOrRulesAndCellsKnowTheirPlaceInTheSource)
{
    const datagen::MapGrid grid = datagen::parseMapGrid("key # 3 cobbles\nkey ~ water\nrows\n#~\n~#\n", "m.txt", kTwoByTwo);
    EXPECT_EQ(grid.at(0, 0), (datagen::MapKey{3, ""}));
    EXPECT_EQ(grid.at(1, 0), (datagen::MapKey{-1, "water"}));
    EXPECT_EQ(grid.position(1, 1), "m.txt:5:2");
    EXPECT_THROW(datagen::tilesOf(grid), std::invalid_argument);
}

TEST(MapGrid, TheWrittenGridReadsBackAsItsTiles)
{
    const std::array<std::uint8_t, 6> tiles{0, 35, 9, 61, 0, 10};
    const std::string text = datagen::mapGridText(3, tiles);
    const datagen::MapGrid grid = datagen::parseMapGrid(text, "m.txt", {62, {}, 3, 2});
    const std::vector<std::uint8_t> back = datagen::tilesOf(grid);
    EXPECT_EQ(back, std::vector<std::uint8_t>(tiles.begin(), tiles.end()));
}

// The world's and the field's rules, on a map of meadow with `cells` laid
// over it (column, row, symbol).
struct BrokenLayout {
    const char* what;
    bool world;  // or the field
    std::vector<std::tuple<int, int, char>> cells;
    const char* message;  // after "m.txt:"
};

const BrokenLayout kBrokenLayouts[] = {
    {"lilies at the shore", true,
     {{10, 10, 'L'}, {11, 10, '~'}, {12, 10, '~'}, {10, 11, '~'}, {11, 11, '~'}, {12, 11, '~'}, {10, 12, '~'},
      {11, 12, '~'}, {12, 12, '~'}},
     "16:11: lilies need open water"},
    {"a roof one row high", true, {{3, 4, 'R'}, {4, 4, 'R'}}, "10:4: a roof is two rows high and two columns wide"},
    {"a stream one cell wide", false, {{5, 6, '~'}}, "12:6: the stream is one cell wide here"},
};

class MapLayoutRules : public ::testing::TestWithParam<BrokenLayout> {};

TEST_P(MapLayoutRules, NameTheFileTheCellAndTheRule)
{
    const BrokenLayout& c = GetParam();
    const ScratchDir dir(currentTestLabel());
    const std::size_t side = c.world ? 50 : 20;
    std::vector<std::string> rows(side, std::string(side, '.'));
    for (const auto& [column, row, symbol] : c.cells) rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = symbol;
    {
        std::ofstream out(dir / "m.txt");
        out << (c.world ? "key . meadow\nkey ~ water\nkey L lilies\nkey R clay-roof\nrows\n"
                        : "key . meadow\nkey ~ stream\nkey L lilies\nkey # 1\nrows\n");
        for (const std::string& row : rows) out << row << "\n";
    }
    EXPECT_EQ(refusalOf([&] {
                  if (c.world) datagen::layWorldMap(dir / "m.txt");
                  else datagen::field::layFieldMap(dir / "m.txt");
              }),
              (dir / "m.txt").string() + ":" + c.message)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Broken, MapLayoutRules, ::testing::ValuesIn(kBrokenLayouts));

}  // namespace
