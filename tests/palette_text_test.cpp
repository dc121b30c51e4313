// The palettes as text: entries by index and name, includes, and every broken
// line refused with its file, its line and the rule.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "datagen/palette_text.h"
#include "support/refusal.h"
#include "support/scratch_dir.h"

namespace {

struct BrokenPalette {
    const char* what;
    const char* text;     // "a.txt"; "b.txt" holds "16 ink #102030", "pipe.txt" is a pipe
    const char* message;  // the whole message but the scratch directory
};

const BrokenPalette kBroken[] = {
    {"a colour that is not #RRGGBB", "1 blue #0000g0\n", "a.txt:1: an entry line is: INDEX NAME #RRGGBB"},
    {"a missing name", "1 #0000aa\n", "a.txt:1: an entry line is: INDEX NAME #RRGGBB"},
    {"an entry past 255", "# note\n256 far #000000\n", "a.txt:2: entry 256, a palette has entries 0..255"},
    {"an entry given twice", "1 blue #0000aa\n1 navy #000080\n", "a.txt:2: entry 1 was given at a.txt:1"},
    {"an entry the include gives", "include b.txt\n16 outline #000000\n", "a.txt:2: entry 16 was given at b.txt:1"},
    {"a name given twice", "1 blue #0000aa\n9 blue #5555ff\n", "a.txt:2: the name blue was given at a.txt:1"},
    {"an include that is missing", "include c.txt\n", "a.txt:1: c.txt: cannot be read: No such file or directory"},
    {"an include of a pipe", "include pipe.txt\n", "a.txt:1: pipe.txt: cannot be read: not a regular file"},
    {"a palette that includes itself", "include a.txt\n", "a.txt:1: a.txt includes itself"},
};

class PaletteTextRules : public ::testing::TestWithParam<BrokenPalette> {};

TEST_P(PaletteTextRules, NameTheFileTheLineAndTheRule)
{
    const BrokenPalette& c = GetParam();
    const ScratchDir dir(currentTestLabel());
    std::ofstream(dir / "a.txt") << c.text;
    std::ofstream(dir / "b.txt") << "16 ink #102030\n";
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0644), 0);  // with no writer: opening it would block
    // Every file the message names lies in the scratch directory.
    std::string expected = c.message;
    for (std::size_t at = 0; (at = expected.find(".txt", at)) != std::string::npos; at += 4) {
        const std::size_t start = expected.rfind(' ', at) + 1;
        expected.insert(start, (dir.path() / "").string());
        at += (dir.path() / "").string().size();
    }
    EXPECT_EQ(refusalOf([&] { datagen::readPaletteText(dir / "a.txt"); }), expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Broken, PaletteTextRules, ::testing::ValuesIn(kBroken));

TEST(PaletteText, EntriesTakeTheirColoursIncludesAddTheirsAndTheRestAreBlack)
{
    const ScratchDir dir(currentTestLabel());
    std::ofstream(dir / "a.txt") << "# a note\ninclude b.txt\n  1 blue  #0000AA\n255 white #ffffff\n";
    std::ofstream(dir / "b.txt") << "16 ink #102030\n";
    const datagen::Palette8 palette = datagen::readPaletteText(dir / "a.txt");
    EXPECT_EQ(palette[1].b, 0xAA);
    EXPECT_EQ(palette[1].r, 0);
    EXPECT_EQ(palette[16].r, 0x10);
    EXPECT_EQ(palette[16].g, 0x20);
    EXPECT_EQ(palette[16].b, 0x30);
    EXPECT_EQ(palette[255].g, 0xFF);
    EXPECT_EQ(palette[2].r + palette[2].g + palette[2].b, 0);
}

}  // namespace
