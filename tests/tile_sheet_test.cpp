// The drawn tiles' sheets: a set file and its sheet that break a rule stop
// the generator with the file, the position and the rule.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

#include "datagen/indexed_png.h"
#include "datagen/tile_sheet.h"
#include "support/refusal.h"
#include "support/scratch_dir.h"

namespace {

// A set of three tiles whose tile 0 the generator paints.
constexpr std::size_t kTileCount = 3;
constexpr std::array<std::uint8_t, 1> kPainted{0};

struct BrokenSheet {
    const char* what;
    const char* setText;
    int sheetWidth;       // of "a.png", 20 high, every pixel entry 64 but its bottom-right one
    std::uint8_t corner;  // the entry of the bottom-right pixel
    const char* message;  // the whole message but the scratch directory
};

const BrokenSheet kBroken[] = {
    {"a tile number the set lacks", "sheet a.png\ncolours 64-255\n1 a\n3 b\n", 40, 64, "t.txt:4: tile 3, the set has tiles 0..2"},
    {"a tile given twice", "sheet a.png\ncolours 64-255\n1 a\n1 b\n", 40, 64, "t.txt:4: tile 1 was given at line 3"},
    {"a painted tile drawn", "sheet a.png\ncolours 64-255\n0 a\n1 b\n", 40, 64, "t.txt:3: tile 0 is painted by the generator"},
    {"a tile neither drawn nor painted", "sheet a.png\ncolours 64-255\n1 a\n", 40, 64,
     "t.txt:3: tile 2 is neither drawn here nor painted by the generator"},
    {"no sheet", "colours 64-255\n1 a\n2 b\n", 40, 64, "t.txt:3: no sheet line names the picture"},
    {"a tile line that does not parse", "sheet a.png\n1\n", 40, 64, "t.txt:2: a tile line is: NUMBER NAME"},
    {"a sheet too short for its tiles", "sheet a.png\ncolours 64-255\n1 a\n2 b\n", 20, 64,
     "a.png:0,0: 20x20, a sheet of 2 tiles is a whole number of 20-pixel tiles wide and just tall enough for them"},
    {"a sheet of part of a tile", "sheet a.png\ncolours 64-255\n1 a\n2 b\n", 50, 64,
     "a.png:0,0: 50x20, a sheet of 2 tiles is a whole number of 20-pixel tiles wide and just tall enough for them"},
    {"a colour the tiles may not use", "sheet a.png\ncolours 64-255\n1 a\n2 b\n", 40, 16,
     "a.png:39,19: entry 16, the tiles may use 64-255"},
};

class TileSheetRules : public ::testing::TestWithParam<BrokenSheet> {};

TEST_P(TileSheetRules, NameTheFileThePositionAndTheRule)
{
    const BrokenSheet& c = GetParam();
    const ScratchDir dir(currentTestLabel());
    std::ofstream(dir / "t.txt") << c.setText;
    datagen::IndexedImage sheet(c.sheetWidth, 20, 64);
    sheet.at(c.sheetWidth - 1, 19) = c.corner;
    datagen::writeIndexedPng(dir / "a.png", sheet, datagen::Palette8{});
    std::array<TilePicture, kTileCount> set{};
    EXPECT_EQ(refusalOf([&] { datagen::readTileSheet(dir / "t.txt", set, kPainted); }),
              (dir.path() / c.message).string())
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Broken, TileSheetRules, ::testing::ValuesIn(kBroken));

TEST(TileSheet, TilesComeFromTheirCellsInLineOrderAndPaintedOnesAreLeftAlone)
{
    const ScratchDir dir(currentTestLabel());
    std::ofstream(dir / "t.txt") << "# a note\nsheet a.png\ncolours 64-255\n2 second\n1 first\n";
    datagen::IndexedImage sheet(40, 20, 64);
    sheet.at(0, 0) = 70;    // the first cell's top-left: tile 2
    sheet.at(39, 19) = 71;  // the second cell's bottom-right: tile 1
    datagen::writeIndexedPng(dir / "a.png", sheet, datagen::Palette8{});
    TilePicture painted{};
    painted.fill(9);
    std::array<TilePicture, kTileCount> set{painted};
    datagen::readTileSheet(dir / "t.txt", set, kPainted);
    EXPECT_EQ(set[0], painted);  // the generator's: the sheet leaves it
    EXPECT_EQ(set[2][0], 70);
    EXPECT_EQ(set[1][399], 71);
    EXPECT_EQ(set[1][0], 64);
}

}  // namespace
