// Our two font files: their layout, that syllables compose without blots and
// stay inside their advance, and glyphs checked by hand where the programs
// look for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datagen/font_english.h"
#include "datagen/font_hangul.h"
#include "datagen/generators.h"
#include "demobase/johab.h"
#include "demobase/text.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One 16x16 glyph as 16 row values, bit 15 the leftmost pixel.
std::vector<int> hanRows(const Bytes& font, int glyph)
{
    std::vector<int> rows;
    for (int r = 0; r < 16; ++r) rows.push_back(font[glyph + 2 * r] << 8 | font[glyph + 2 * r + 1]);
    return rows;
}

bool blank(const std::vector<int>& rows)
{
    for (int row : rows)
        if (row != 0) return false;
    return true;
}

Bytes readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Set {
    int start;
    int glyphs;
};
const Set kSets[] = {
    {0, kInitialSetGlyphs}, {kInitialSetBytes, kInitialSetGlyphs}, {2 * kInitialSetBytes, kInitialSetGlyphs},
    {3 * kInitialSetBytes, kInitialSetGlyphs}, {4 * kInitialSetBytes, kInitialSetGlyphs},
    {kVowelGroupStart, kVowelSetGlyphs}, {kVowelGroupStart + kVowelSetBytes, kVowelSetGlyphs},
    {kFinalGroupStart, kFinalSetGlyphs},
};

}  // namespace

// Glyph 0 of each set is blank and every jamo has ink; all of it lies in
// columns 1..9, so syllables 10 pixels apart never touch, and a Latin
// character 6 pixels before a syllable does not run into it.
TEST(HangulFont, EverySetHasABlankGlyphThenItsJamo)
{
    const Bytes font = datagen::hangulFontImage();
    ASSERT_EQ(font.size(), kHangulFontBytes);
    for (const Set& set : kSets)
        for (int g = 0; g < set.glyphs; ++g) {
            const auto rows = hanRows(font, set.start + kHanGlyphBytes * g);
            EXPECT_EQ(blank(rows), g == 0) << "set at " << set.start << ", glyph " << g;
            for (int row : rows) EXPECT_EQ(row & 0x803F, 0) << "set at " << set.start << ", glyph " << g;
        }
}

// The three glyphs of every modern syllable share no pixel.
TEST(HangulFont, JamoOfEverySyllableDoNotOverlap)
{
    const Bytes font = datagen::hangulFontImage();
    for (char32_t c = johab::kFirstSyllable; c <= johab::kLastSyllable; ++c) {
        const HanGlyphs g = hanGlyphs(johab::syllableCode(c));
        const auto initial = hanRows(font, g.initial);
        const auto vowel = hanRows(font, g.vowel);
        const auto final = hanRows(font, g.final);
        for (int r = 0; r < 16; ++r) {
            const bool overlap = (initial[r] & vowel[r]) | (initial[r] & final[r]) | (vowel[r] & final[r]);
            ASSERT_FALSE(overlap) << "U+" << std::hex << static_cast<std::uint32_t>(c) << " row " << std::dec << r;
        }
    }
}

// Only the space is blank (and DEL has a glyph); ink lies in columns 2..6,
// inside brawl's 6x8 box and clear of the next character at its 6-pixel advance.
TEST(EnglishFont, PrintableCharactersHaveInkInsideTheirBox)
{
    const Bytes font = datagen::englishFontImage();
    ASSERT_EQ(font.size(), kEnglishFontBytes);
    for (int n = 0; n < 96; ++n) {
        int ink = 0;
        for (int r = 0; r < kEngGlyphBytes; ++r) {
            const std::uint8_t row = font[kEngGlyphBytes * n + r];
            ink |= row;
            EXPECT_EQ(row & 0xC1, 0) << "character 0x" << std::hex << n + 0x20;
        }
        EXPECT_EQ(ink == 0, n == 0) << "character 0x" << std::hex << n + 0x20;
    }
}

// Two glyphs written out by hand from art/fonts: 'A' where brawl's printer
// looks for it, leftmost pixel in bit 7, and the initial of 가 where the
// syllable composer looks for it, 16-bit rows high byte first.
TEST(Fonts, FilesHoldHandCheckedGlyphsWhereTheProgramsLookForThem)
{
    const ScratchDir scratch(currentTestLabel());
    datagen::writeFonts(scratch.path());
    const Bytes englishFile = readBytes(scratch / "ENGLISH.FNT");
    ASSERT_EQ(englishFile.size(), kEnglishFontBytes);
    const Bytes capitalA{0x1C, 0x22, 0x22, 0x3E, 0x22, 0x22, 0x22, 0x00};
    const auto a = englishFile.begin() + kEngGlyphBytes * ('A' - 0x20);
    EXPECT_EQ(Bytes(a, a + kEngGlyphBytes), capitalA);

    const Bytes hangulFile = readBytes(scratch / "HANGUL.FNT");
    ASSERT_EQ(hangulFile.size(), kHangulFontBytes);
    const std::vector<int> tallGiyeok{0, 0, 0, 0x7C00, 0x0400, 0x0400, 0x0400, 0x0400,
                                      0x0800, 0x1000, 0x2000, 0, 0, 0, 0, 0};
    const HanGlyphs ga = hanGlyphs(johab::syllableCode(U'가'));
    EXPECT_EQ(ga.initial, kHanGlyphBytes) << "set 0, glyph 1";
    EXPECT_EQ(hanRows(hangulFile, ga.initial), tallGiyeok);
}
