// "battle.pcx" as the generator writes it: a well-formed screen picture
// whose palette and pixels fit what brawl does
// with them: entries 1..8 turn grey and light up, 244 turns black for the
// closing texts, the dialogue in 255 goes over the sky at y 25.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "datagen/generators.h"
#include "support/scratch_dir.h"
#include "support/strict_pcx.h"

namespace {

using strict_pcx::Bytes;

Bytes readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Perceived brightness 0..255 of a palette entry.
double brightness(const datagen::Rgb8& c) { return 0.30 * c.r + 0.59 * c.g + 0.11 * c.b; }

class BattlePicture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const ScratchDir scratch("battle-picture");
        const std::filesystem::path& dir = scratch.path();
        datagen::writeBattlePicture(dir);
        file = readAll(dir / "battle.pcx");
        datagen::writeWorld(dir);
        worldPalette = readAll(dir / "kav.pal");
        picture = strict_pcx::decodePcx(file);
    }

    static std::uint8_t at(int x, int y) { return picture.pixels.at(static_cast<std::size_t>(y * 320 + x)); }
    // The DAC value the PCX loader makes of a palette byte.
    static int dac(int entry, int component)
    {
        const datagen::Rgb8& c = picture.palette[static_cast<std::size_t>(entry)];
        return (component == 0 ? c.r : component == 1 ? c.g : c.b) >> 2;
    }

    inline static Bytes file, worldPalette;
    inline static strict_pcx::DecodedPcx picture;
};

TEST_F(BattlePicture, IsAWellFormedScreenPicture)
{
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 200);
    EXPECT_EQ(picture.marker, 12);
}

// brawl sets 1..8 to grey 30 at once and lights 5 and the fighter's label
// to 60 in every turn: the picture's own colours are those greys, so
// nothing jumps when the show starts or when the white-out brings them back.
TEST_F(BattlePicture, LabelEntriesAreTheShowsGreysOnADarkBox)
{
    for (int entry = 1; entry <= 8; ++entry)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(dac(entry, c), entry == 5 ? 60 : 30) << "entry " << entry;
    const double box = brightness(picture.palette[15]);
    EXPECT_LT(box + 80, brightness(picture.palette[1])) << "dim labels must read on their boxes";
}

TEST_F(BattlePicture, SpriteColoursAreThoseOfTheWorldPalette)
{
    ASSERT_EQ(worldPalette.size(), 768u);
    for (std::size_t entry = 16; entry <= 63; ++entry) {
        const datagen::Rgb8& c = picture.palette[entry];
        EXPECT_EQ(c.r, worldPalette[entry * 3]) << entry;
        EXPECT_EQ(c.g, worldPalette[entry * 3 + 1]) << entry;
        EXPECT_EQ(c.b, worldPalette[entry * 3 + 2]) << entry;
    }
}

// The closing texts appear in 244 when it alone turns black: a pixel of the
// picture in 244 would turn black with them.
TEST_F(BattlePicture, NothingIsDrawnInTheClosingInk)
{
    EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 244), 0);
}

// The field changes only by frames over it, never by the labels' palette:
// entries 1..15 belong to the panel.
TEST_F(BattlePicture, TheFieldLeavesThePanelsEntriesAlone)
{
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_TRUE(at(x, y) == 0 || at(x, y) > 15) << x << "," << y;
}

// Each fighter's row of the panel shows its name in its label's colour, so
// that it lights up with the label; the colour is nowhere else.
TEST_F(BattlePicture, EachFighterRowHasItsNameInItsLabelColour)
{
    for (int fighter = 1; fighter <= 4; ++fighter) {
        const int top = 144 + 12 * (fighter - 1);
        int inRow = 0, elsewhere = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (at(x, y) == fighter) (y >= top && y < top + 12 && x < 270 ? inRow : elsewhere) += 1;
        EXPECT_GT(inRow, 40) << "fighter " << fighter;
        EXPECT_EQ(elsewhere, 0) << "fighter " << fighter;
    }
}

// Behind the dialogue (y 25..40, captive lines from x 25 to 167, fighter
// lines from 170 to 298) the sky is dark, so white text stands out.
TEST_F(BattlePicture, DialogueRowsAreDarkUnderWhiteText)
{
    EXPECT_EQ(brightness(picture.palette[255]), 255.0);
    double brightest = 0;
    for (int y = 25; y <= 40; ++y)
        for (int x = 25; x < 298; ++x)
            brightest = std::max(brightest, brightness(picture.palette[at(x, y)]));
    EXPECT_LT(brightest, 110.0);
}

}  // namespace
