// Bitmap text on a headless machine, with tiny fonts made for each test: a
// glyph carries one or two marker pixels, so the video memory shows which
// glyphs were drawn and where.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "demobase/johab.h"
#include "demobase/text.h"
#include "demobase/video.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

using Pixel = std::pair<int, int>;  // x, y
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t code(int initial, int vowel, int final)
{
    return static_cast<std::uint16_t>(0x8000 | initial << 10 | vowel << 5 | final);
}

int initialGlyph(int set, int g) { return kInitialSetBytes * set + kHanGlyphBytes * g; }
int vowelGlyph(int set, int g) { return kVowelGroupStart + kVowelSetBytes * set + kHanGlyphBytes * g; }
int finalGlyph(int g) { return kFinalGroupStart + kHanGlyphBytes * g; }

class TextTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        _tx = 0;
        _ty = 0;
        _bx = 319;
        _by = 199;
    }

    static void markHan(Bytes& font, int glyph, int row, int col)
    {
        font[glyph + 2 * row + col / 8] |= static_cast<std::uint8_t>(0x80 >> col % 8);
    }
    static void markEng(Bytes& font, std::uint8_t asc, int row, int col)
    {
        font[kEngGlyphBytes * (asc - 0x20) + row] |= static_cast<std::uint8_t>(0x80 >> col);
    }

    void loadFonts()
    {
        writeFile("HANGUL.FNT", han);
        writeFile("ENGLISH.FNT", eng);
        ASSERT_EQ(readFont(), 0);
    }

    // Every pixel of the visible screen that is not 0.
    static std::set<Pixel> lit()
    {
        std::set<Pixel> pixels;
        const auto vga = dos::videoMemory();
        for (int i = 0; i < 64000; ++i)
            if (vga[i] != 0) pixels.insert({i % 320, i / 320});
        return pixels;
    }
    static std::uint8_t at(int x, int y) { return dos::videoMemory()[320 * y + x]; }

    Bytes han = Bytes(kHangulFontBytes);
    Bytes eng = Bytes(kEnglishFontBytes);
};

}  // namespace

TEST(HanGlyphs, SetsFollowTheVowelAndTheFinal)
{
    struct Case {
        std::uint16_t ch;
        int cho, initial, joong, vowel, final;
    };
    const Case cases[] = {
        {code(2, 3, 1), 0, 1, 0, 1, 0},      // 가: vertical vowel, no final
        {code(2, 13, 1), 1, 1, 0, 9, 0},     // 고: horizontal vowel
        {code(2, 27, 1), 1, 1, 0, 19, 0},    // 그
        {code(2, 14, 1), 2, 1, 0, 10, 0},    // 과: compound vowel
        {code(2, 28, 1), 2, 1, 0, 20, 0},    // 긔
        {code(2, 3, 2), 4, 1, 1, 1, 1},      // 각
        {code(2, 13, 2), 3, 1, 1, 9, 1},     // 곡
        {code(2, 14, 2), 4, 1, 1, 10, 1},    // 곽
        {code(20, 29, 29), 4, 19, 1, 21, 27},  // 힣: the last glyph of each set
        {code(2, 3, 0), 4, 1, 1, 1, 0},      // final field 0 counts as a final
        {code(2, 3, 18), 4, 1, 1, 1, 0},     // so does a gap of the final field
        {code(1, 2, 1), 0, 0, 0, 0, 0},      // all fill codes
        {code(21, 8, 1), 0, 0, 0, 0, 0},     // gaps of the initial and vowel fields
        {static_cast<std::uint16_t>(code(2, 13, 1) & 0x7FFF), 1, 1, 0, 9, 0},  // bit 15 ignored
    };
    for (const Case& c : cases) {
        const HanGlyphs g = hanGlyphs(c.ch);
        EXPECT_EQ(g.initial, initialGlyph(c.cho, c.initial)) << std::hex << c.ch;
        EXPECT_EQ(g.vowel, vowelGlyph(c.joong, c.vowel)) << std::hex << c.ch;
        EXPECT_EQ(g.final, finalGlyph(c.final)) << std::hex << c.ch;
    }
}

TEST_F(TextTest, SyllableIsTheUnionOfItsThreeGlyphs)
{
    markHan(han, initialGlyph(3, 1), 0, 0);
    markHan(han, initialGlyph(3, 1), 7, 8);
    markHan(han, vowelGlyph(1, 9), 7, 8);
    markHan(han, finalGlyph(1), 15, 15);
    markHan(han, initialGlyph(1, 1), 3, 3);  // 고's initial, not 곡's
    loadFonts();
    putc_han(100, 50, code(2, 13, 2), 9);  // 곡
    EXPECT_EQ(lit(), (std::set<Pixel>{{100, 50}, {108, 57}, {115, 65}}));
    EXPECT_EQ(at(115, 65), 9);
}

TEST_F(TextTest, PixelsOutsideTheClipRectangleAreDropped)
{
    markHan(han, initialGlyph(0, 1), 0, 0);
    markHan(han, vowelGlyph(0, 1), 9, 0);
    markHan(han, vowelGlyph(0, 1), 0, 8);
    markEng(eng, 'A', 0, 7);
    loadFonts();
    _by = 139;
    putc_han(312, 130, code(2, 3, 1), 4);  // (320, 130) is off the right edge, (312, 139) inside
    putc_han(-1, 139, code(2, 3, 1), 4);   // only (7, 139) is inside
    putc_eng(-7, 0, 'A', 4);
    EXPECT_EQ(lit(), (std::set<Pixel>{{312, 130}, {312, 139}, {7, 139}, {0, 0}}));
}

TEST_F(TextTest, LatinCodesOutsideThePrintableRangeDrawAsSpace)
{
    markEng(eng, ' ', 1, 0);
    markEng(eng, 'A', 0, 1);
    markEng(eng, 'A', 7, 7);
    markEng(eng, 0x7F, 2, 2);
    loadFonts();
    putc_eng(10, 10, 'A', 3);
    putc_eng(30, 10, 0x7F, 3);
    putc_eng(40, 10, 0x1F, 3);
    putc_eng(50, 10, 0x80, 3);
    putc_eng(60, 10, 0xFF, 3);
    EXPECT_EQ(lit(), (std::set<Pixel>{{11, 10}, {17, 17}, {32, 12}, {40, 11}, {50, 11}, {60, 11}}));
}

// 가, 'A', 가, a newline (drawn as a space), 가: Latin sits 2 pixels lower;
// syllables advance 10, Latin 8, or 6 in brawl's form.
TEST_F(TextTest, AdvancesOfBothForms)
{
    markHan(han, initialGlyph(0, 1), 0, 0);
    markEng(eng, 'A', 0, 0);
    markEng(eng, ' ', 0, 1);
    loadFonts();
    constexpr auto& line = johab::text<"가A가\n가">;
    putTextXy(20, 40, 7, line);
    EXPECT_EQ(lit(), (std::set<Pixel>{{20, 40}, {30, 42}, {38, 40}, {49, 42}, {56, 40}}));
    std::ranges::fill(dos::videoMemory(), 0);
    putTextXy(20, 40, 7, 0, line);
    EXPECT_EQ(lit(), (std::set<Pixel>{{20, 40}, {30, 42}, {36, 40}, {47, 42}, {52, 40}}));
}

TEST_F(TextTest, BoxesSitBehindEachCharacter)
{
    markHan(han, initialGlyph(0, 1), 0, 0);
    markEng(eng, 'A', 0, 2);
    loadFonts();
    putTextXy(20, 30, 7, 5, johab::text<"가A">);
    std::set<Pixel> box;
    for (int y = 30; y < 42; ++y)
        for (int x = 20; x < 30; ++x) box.insert({x, y});
    for (int y = 32; y < 40; ++y)
        for (int x = 32; x < 38; ++x) box.insert({x, y});
    EXPECT_EQ(lit(), box);
    EXPECT_EQ(at(20, 30), 7);
    EXPECT_EQ(at(32, 32), 7);
    EXPECT_EQ(at(21, 30), 5);
    EXPECT_EQ(at(37, 39), 5);
}

TEST_F(TextTest, StringEndsAtItsTerminator)
{
    markHan(han, initialGlyph(4, 1), 2, 2);  // a lone lead byte: final field 0, so set 4
    markEng(eng, 'A', 0, 0);
    loadFonts();
    putTextXy(10, 10, 7, johab::text<"">);
    EXPECT_TRUE(lit().empty());
    const Bytes leadThenEnd{0x88, 0, 'A', 0};
    putTextXy(10, 10, 7, leadThenEnd);
    putTextXy(50, 10, 7, 0, std::span(leadThenEnd).first(1));  // no terminator in the span
    EXPECT_EQ(lit(), (std::set<Pixel>{{12, 12}, {52, 12}}));
}

TEST_F(TextTest, FontFileNamesMatchRegardlessOfCase)
{
    han[0] = 1;
    eng[8] = 2;
    writeFile("hangul.fnt", han);
    writeFile("English.Fnt", Bytes(eng.begin(), eng.begin() + 9));  // short: the rest stays as allocated
    EXPECT_EQ(readFont(), 0);
    ASSERT_EQ(hangul.size(), kHangulFontBytes);
    ASSERT_EQ(english.size(), kEnglishFontBytes);
    EXPECT_EQ(hangul[0], 1);
    EXPECT_EQ(english[8], 2);

    han[0] = 3;
    writeFile("HANGUL.FNT", han);  // the exact name wins
    EXPECT_EQ(readFont(), 0);
    EXPECT_EQ(hangul[0], 3);
}

TEST_F(TextTest, ReadingTheFontsAgainFreesTheImagesBefore)
{
    writeFile("HANGUL.FNT", han);
    writeFile("ENGLISH.FNT", eng);
    ASSERT_EQ(readFont(), 0);
    const std::uint32_t freeAfterOne = platform::state().memory.freeMemory;
    for (int call = 0; call < 200; ++call) ASSERT_EQ(readFont(), 0) << call;
    EXPECT_EQ(platform::state().memory.freeMemory, freeAfterOne);
    EXPECT_EQ(hangul.size(), kHangulFontBytes);
}

// The programs that draw text check both fonts before anything is drawn.
TEST_F(TextTest, RequireFontsRefusesAFontThatIsNotWhole)
{
    struct Case {
        const char* font;
        long keep;  // bytes kept of that font; -1 removed, -2 a directory in its place
        const char* message;
    } cases[] = {
        {"HANGUL.FNT", -1, "HANGUL\\.FNT: missing \\(the program needs 5504 bytes\\)"},
        {"HANGUL.FNT", 0, "HANGUL\\.FNT: 0 bytes, the program needs 5504"},
        {"HANGUL.FNT", 5503, "HANGUL\\.FNT: 5503 bytes, the program needs 5504"},
        {"HANGUL.FNT", -2, "HANGUL\\.FNT: not a regular file"},
        {"ENGLISH.FNT", -1, "ENGLISH\\.FNT: missing \\(the program needs 768 bytes\\)"},
        {"ENGLISH.FNT", 100, "ENGLISH\\.FNT: 100 bytes, the program needs 768"},
        {"ENGLISH.FNT", -2, "ENGLISH\\.FNT: not a regular file"},
    };
    for (const Case& c : cases) {
        writeFile("HANGUL.FNT", han);
        writeFile("ENGLISH.FNT", eng);
        requireFonts("test");  // both whole: returns
        const Bytes& whole = std::string_view(c.font) == "HANGUL.FNT" ? han : eng;
        std::filesystem::remove(c.font);
        if (c.keep == -2) std::filesystem::create_directory(c.font);
        if (c.keep >= 0) writeFile(c.font, Bytes(whole.begin(), whole.begin() + c.keep));
        EXPECT_EXIT(requireFonts("test"), ::testing::ExitedWithCode(1), c.message) << c.font << " " << c.keep;
        std::filesystem::remove_all(c.font);
    }
}

TEST_F(TextTest, MissingFontsDrawNothing)
{
    markHan(han, initialGlyph(0, 1), 0, 0);
    markEng(eng, 'A', 0, 0);
    EXPECT_EQ(readFont(), 1);
    EXPECT_TRUE(hangul.empty());
    EXPECT_TRUE(english.empty());
    putTextXy(10, 10, 7, johab::text<"가A">);
    EXPECT_TRUE(lit().empty());

    writeFile("HANGUL.FNT", han);
    EXPECT_EQ(readFont(), 1);
    EXPECT_EQ(hangul.size(), kHangulFontBytes);
    EXPECT_TRUE(english.empty());
    putTextXy(10, 10, 7, johab::text<"가A">);
    EXPECT_EQ(lit(), (std::set<Pixel>{{10, 10}}));
}
