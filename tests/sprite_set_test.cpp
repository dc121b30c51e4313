// The sprite sources: a set file and its pictures that break a rule stop the
// generator with the file, the position and the rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "datagen/indexed_png.h"
#include "datagen/sprite_set.h"
#include "support/refusal.h"
#include "support/scratch_dir.h"

namespace {

struct BrokenSet {
    const char* what;
    const char* setText;
    std::uint8_t ink;     // the one opaque pixel of the 3x2 picture "a.png", at (2, 1)
    const char* message;  // the whole message but the scratch directory
};

const BrokenSet kBroken[] = {
    {"a colour the set may not use", "colours 0 16-63\nclear 255\n0 a.png 3x2\n", 64,
     "a.png:2,1: entry 64, the set may use 0 16-63 and 255 for clear"},
    {"a picture that is not its cell", "colours 16-63\nclear 255\n0 a.png 4x2\n", 20,
     "a.png:0,0: 3x2, its cell is 4x2"},
    {"a sprite wider than 255", "colours 16-63\nclear 255\n0 a.png 256x2\n", 20,
     "sprites.txt:3: a sprite is 1..255 wide and at least 1 high"},
    {"numbers out of order", "colours 16-63\nclear 255\n1 a.png 3x2\n", 20,
     "sprites.txt:3: sprite 1 where sprite 0 comes next"},
    {"a line that does not parse", "colours 16-63\nclear 255\n0 a.png 3 by 2\n", 20,
     "sprites.txt:3: a sprite line is: number picture.png WIDTHxHEIGHT"},
    {"a colour range backwards", "colours 63-16\n", 20,
     "sprites.txt:1: '63-16' is not an entry 0..255 or a range of them"},
};

class SpriteSetRules : public ::testing::TestWithParam<BrokenSet> {};

TEST_P(SpriteSetRules, NameTheFileThePositionAndTheRule)
{
    const BrokenSet& c = GetParam();
    const ScratchDir dir(currentTestLabel());
    std::ofstream(dir / "sprites.txt") << c.setText;
    datagen::IndexedImage image(3, 2, 255);
    image.at(2, 1) = c.ink;
    datagen::writeIndexedPng(dir / "a.png", image, datagen::Palette8{}, 255);
    EXPECT_EQ(refusalOf([&] { datagen::readSpriteSet(dir / "sprites.txt"); }), (dir.path() / c.message).string())
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Broken, SpriteSetRules, ::testing::ValuesIn(kBroken));

TEST(SpriteSet, ClearPixelsAreTransparentAndTheRestKeepTheirEntries)
{
    const ScratchDir dir(currentTestLabel());
    std::ofstream(dir / "sprites.txt") << "# a note\ncolours 0 16-63\nclear 255\n0 a.png 3x2\n";
    datagen::IndexedImage image(3, 2, 255);
    image.at(0, 0) = 0;
    image.at(2, 1) = 63;
    datagen::writeIndexedPng(dir / "a.png", image, datagen::Palette8{}, 255);
    const auto pictures = datagen::readSpriteSet(dir / "sprites.txt");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].pixels, (std::vector<int>{0, datagen::kClear, datagen::kClear, datagen::kClear,
                                                    datagen::kClear, 63}));
}

}  // namespace
