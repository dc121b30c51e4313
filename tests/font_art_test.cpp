// The fonts' text art: shapes placed into glyph sets, and every broken
// source refused with its file, its line and the rule.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "datagen/font_art.h"
#include "support/refusal.h"
#include "support/scratch_dir.h"

namespace {

// Glyphs of 8x2, one set of the two glyphs 'A' and 'B'.
const datagen::FontLayout kLayout{8, 2, 4, {{"g", 1, 0, 0, {U'A', U'B'}}}};

constexpr const char* kShapes = "shapes s 2x2\n'A'\n#.\n.#\n\n'B'\n##\n..\n";

struct BrokenFont {
    const char* what;
    std::string text;
    const char* message;  // after "<file>:"
};

const BrokenFont kBroken[] = {
    {"shapes that reach outside the glyph", std::string("glyphs 8x2\nset g 0 at 7,0 s\n") + kShapes,
     "2: the shapes s (2x2) at 7,0 reach outside the 8x2 glyph"},
    {"a row wider than its shapes", "glyphs 8x2\nset g 0 at 0,0 s\nshapes s 2x2\n'A'\n#.#\n.#\n",
     "5:3: a row of 3 pixels, the shapes s are 2 wide"},
    {"a pixel that is neither ink nor blank", "glyphs 8x2\nset g 0 at 0,0 s\nshapes s 2x2\n'A'\n#.\n.o\n",
     "6:2: 'o' is neither ink '#' nor blank '.'"},
    {"too few rows", "glyphs 8x2\nset g 0 at 0,0 s\nshapes s 2x2\n'A'\n#.\n", "5: 'A' has 1 rows, the shapes s have 2"},
    {"a character drawn twice", std::string("glyphs 8x2\nset g 0 at 0,0 s\n") + kShapes + "'A'\n..\n..\n",
     "11: 'A' is drawn twice in the shapes s"},
    {"a glyph no shapes draw", "glyphs 8x2\nset g 0 at 0,0 s\nshapes s 2x2\n'A'\n#.\n.#\n",
     "2: no shape for 'B' in the set's shapes"},
    {"a set not given", std::string("glyphs 8x2\n") + kShapes, "9: set g 0 is not given"},
    {"a set outside its group", std::string("glyphs 8x2\nset g 1 at 0,0 s\n") + kShapes,
     "2: set 1, the group g has sets 0..0"},
    {"glyphs of another size", std::string("glyphs 8x8\nset g 0 at 0,0 s\n") + kShapes,
     "1: the glyphs of this font are 8x2, given in a glyphs line"},
    {"a line that is nothing", std::string("glyphs 8x2\nset g 0 at 0,0 s\nA\n") + kShapes,
     "3: 'A' is not a glyphs, set or shapes line, a shape or a note"},
    {"a set line without shapes", std::string("glyphs 8x2\nset g 0 at 0,0\n") + kShapes,
     "2: a set line is: set GROUP NUMBER at X,Y SHAPES..."},
};

class FontArtRules : public ::testing::TestWithParam<BrokenFont> {};

TEST_P(FontArtRules, NameTheFileThePositionAndTheRule)
{
    const BrokenFont& c = GetParam();
    const ScratchDir dir(currentTestLabel());
    std::ofstream(dir / "font.txt") << c.text;
    EXPECT_EQ(refusalOf([&] { datagen::drawFont(dir / "font.txt", kLayout); }),
              (dir / "font.txt").string() + ":" + c.message)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Broken, FontArtRules, ::testing::ValuesIn(kBroken));

TEST(FontArt, ShapesLandAtTheirPlaceInEveryGlyphOfTheSet)
{
    const ScratchDir dir(currentTestLabel());
    std::ofstream(dir / "font.txt") << "# a note\nglyphs 8x2\nset g 0 at 6,0 s t\n# first s, then t\n"
                                    << "shapes s 2x2\n'A'\n#.\n.#\n\nshapes t 2x2\n'A'\n##\n##\nU+0042\n.#\n#.\n";
    EXPECT_EQ(datagen::drawFont(dir / "font.txt", kLayout), (std::vector<std::uint8_t>{0x02, 0x01, 0x01, 0x02}));
}

}  // namespace
