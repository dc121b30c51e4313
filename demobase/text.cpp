#include "demobase/text.h"

#include <algorithm>
#include <string>

#include "demobase/data_files.h"
#include "demobase/debug_port.h"
#include "demobase/video.h"
#include "platform/dos.h"

std::span<std::uint8_t> hangul;
std::span<std::uint8_t> english;

const std::array<std::array<std::uint8_t, 32>, 3> chain_table{{
    {0, 0, 1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
     15, 16, 17, 18, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1,  2,  3,  4,  5,  0,  0,  6,  7,  8,  9,  10, 11,
     0, 0, 12, 13, 14, 15, 16, 17, 0, 0, 18, 19, 20, 21, 0, 0},
    {0, 0, 1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
     15, 16, 0, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0, 0},
}};

namespace {

constexpr const char* kHangulFontFile = "HANGUL.FNT";
constexpr const char* kEnglishFontFile = "ENGLISH.FNT";

// DOS file names have no case; the data files may carry theirs in any. The
// exact name wins; otherwise the directory search, which matches the DOS way
// and in name order, so the choice does not depend on the directory's order.
std::string fontFileName(const char* name)
{
    if (dos::DosFile(name, "rb")) return name;
    dos::ffblk found;
    if (dos::findfirst(name, found) != 0) return name;
    return found.ff_name;
}

dos::DosFile openFontFile(const char* name) { return dos::DosFile(fontFileName(name).c_str(), "rb"); }

// A short file leaves the rest of the image as allocated; a refused
// allocation leaves the image empty, and nothing is read into it.
std::span<std::uint8_t> loadImage(dos::DosFile& file, std::uint32_t bytes)
{
    const std::span<std::uint8_t> image = dos::farmalloc(bytes);
    if (!image.empty()) file.read(image);
    return image;
}

std::size_t textLength(std::span<const std::uint8_t> st)
{
    return static_cast<std::size_t>(std::find(st.begin(), st.end(), 0) - st.begin());
}

std::uint8_t byteAt(std::span<const std::uint8_t> st, std::size_t i) { return i < st.size() ? st[i] : 0; }

std::int16_t offset(std::int16_t v, int by) { return static_cast<std::int16_t>(v + by); }

// Both forms of putTextXy: intro's is this with no boxes and the 8-pixel
// Latin advance. The drawn string is told on the debug port.
void drawText(std::int16_t i_x, std::int16_t i_y, std::uint8_t color, std::uint8_t bcolor,
              std::int16_t engAdvance, std::span<const std::uint8_t> st)
{
    const std::int16_t startX = i_x;
    std::size_t i = 0;
    while (i < textLength(st)) {
        if (st[i] & 0x80) {
            const auto ch = static_cast<std::uint16_t>(st[i] << 8 | byteAt(st, i + 1));
            if (bcolor != 0) bar(i_x, i_y, 10, 12, bcolor);
            putc_han(i_x, i_y, ch, color);
            i += 2;
            i_x = offset(i_x, kHanAdvance);
        } else {
            if (bcolor != 0) bar(offset(i_x, 2), offset(i_y, 2), 6, 8, bcolor);
            putc_eng(i_x, offset(i_y, 2), st[i], color);
            i += 1;
            i_x = offset(i_x, engAdvance);
        }
    }
    tellDrawnText(startX, i_y, static_cast<std::int16_t>(i_x - startX), st.first(std::min(i, st.size())));
}

}  // namespace

std::int16_t readFont()
{
    for (auto* image : {&hangul, &english}) {
        if (!image->empty()) dos::farfree(*image);
        *image = {};
    }
    dos::DosFile hangulFile = openFontFile(kHangulFontFile);
    if (!hangulFile) return 1;
    hangul = loadImage(hangulFile, kHangulFontBytes);
    dos::DosFile englishFile = openFontFile(kEnglishFontFile);
    if (!englishFile) return 1;
    english = loadImage(englishFile, kEnglishFontBytes);
    return 0;
}

void requireFonts(const char* program)
{
    requireFile(fontFileName(kHangulFontFile).c_str(), kHangulFontBytes);
    requireFile(fontFileName(kEnglishFontFile).c_str(), kEnglishFontBytes);
    readFont();
    if (hangul.empty()) notEnoughMemory(program, kHangulFontBytes, "Hangul font");
    if (english.empty()) notEnoughMemory(program, kEnglishFontBytes, "Latin font");
}

HanGlyphs hanGlyphs(std::uint16_t ch)
{
    const int d1 = ch >> 10 & 0x1F;
    const int d2 = ch >> 5 & 0x1F;
    const int d3 = ch & 0x1F;
    int cho = 0;
    switch (d2) {
    case 13: case 19: case 20: case 26: case 27:  // ㅗ ㅛ ㅜ ㅠ ㅡ, under the consonant
        cho = 1;
        break;
    case 14: case 15: case 18: case 21: case 22: case 23: case 28:  // compound vowels
        cho = 2;
        break;
    default:
        break;
    }
    int joong = 0;
    if (d3 != 1) {  // anything but the fill code counts as a final
        joong = 1;
        cho = cho == 1 ? 3 : 4;
    }
    return {kInitialSetBytes * cho + kHanGlyphBytes * chain_table[0][d1],
            kVowelGroupStart + kVowelSetBytes * joong + kHanGlyphBytes * chain_table[1][d2],
            kFinalGroupStart + kHanGlyphBytes * chain_table[2][d3]};
}

void putc_han(std::int16_t i_x, std::int16_t i_y, std::uint16_t ch, std::uint8_t color)
{
    if (hangul.size() < kHangulFontBytes) return;
    const HanGlyphs g = hanGlyphs(ch);
    for (int r = 0; r < 16; ++r) {
        const auto byte = [&](int k) {
            return hangul[g.initial + k] | hangul[g.vowel + k] | hangul[g.final + k];
        };
        const int row = byte(2 * r) << 8 | byte(2 * r + 1);
        for (int c = 0; c < 16; ++c)
            if (row & 0x8000 >> c) pset(offset(i_x, c), offset(i_y, r), color);
    }
}

void putc_eng(std::int16_t i_x, std::int16_t i_y, std::uint8_t asc, std::uint8_t col)
{
    if (english.size() < kEnglishFontBytes) return;
    if (asc < kFirstEngCode || asc > kLastEngCode) asc = ' ';
    const int glyph = kEngGlyphBytes * (asc - kFirstEngCode);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (english[glyph + r] & 0x80 >> c) pset(offset(i_x, c), offset(i_y, r), col);
}

void putTextXy(std::int16_t i_x, std::int16_t i_y, std::uint8_t color, std::span<const std::uint8_t> st)
{
    drawText(i_x, i_y, color, 0, kEngAdvance, st);
}

void putTextXy(std::int16_t i_x, std::int16_t i_y, std::uint8_t color, std::uint8_t bcolor,
               std::span<const std::uint8_t> st)
{
    drawText(i_x, i_y, color, bcolor, kEngAdvanceBoxed, st);
}
