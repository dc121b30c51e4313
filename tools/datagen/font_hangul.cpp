#include "datagen/font_hangul.h"

#include <span>
#include <string_view>

#include "datagen/font_art.h"
#include "datagen/font_hangul_art.h"
#include "demobase/text.h"

namespace datagen {

namespace {

constexpr std::string_view kInitialOrder = "ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
constexpr std::string_view kVowelOrder = "ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ";
constexpr std::string_view kFinalOrder = "ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ";
constexpr std::string_view kCompoundFinalOrder = "ㄳㄵㄶㄺㄻㄼㄽㄾㄿㅀㅄ";
constexpr std::size_t kJamoBytes = 3;  // every compatibility jamo is three bytes of UTF-8

// Where a shape class sits in the 16x16 glyph: its top-left pixel.
struct Placement {
    int left;
    int top;
};

// The syllable's layout in its 9 x 14 cell, columns 1..9 and rows 0..13 of
// the glyph: syllables 10 pixels apart keep a blank column between them, and
// a Latin character 6 pixels before a syllable (brawl's advance) stops just
// short of it.
// Without a final: a tall initial left of a vertical vowel, a wide one above
// a horizontal vowel, a small one in the corner of a compound vowel. With a
// final (rows 9..13): a flat initial above a horizontal vowel, the small one
// in the top-left corner otherwise, the vowel shortened to rows 0..7.
constexpr int kCellLeft = 1;
constexpr Placement kTallInitial{kCellLeft, 3};
constexpr Placement kWideInitial{kCellLeft + 1, 1};
constexpr Placement kCornerInitial{kCellLeft, 2};
constexpr Placement kFlatInitial{kCellLeft + 1, 0};
constexpr Placement kCornerInitialAboveFinal{kCellLeft, 0};
constexpr Placement kVowel{kCellLeft, 0};
constexpr Placement kFinal{kCellLeft + 1, 9};

void stamp(std::span<std::uint8_t> image, int glyph, const GlyphArt& art, Placement at)
{
    for (std::size_t r = 0; r < art.size(); ++r)
        for (std::size_t c = 0; c < art[r].size(); ++c) {
            if (art[r][c] != '#') continue;
            const int x = at.left + static_cast<int>(c);
            const int y = at.top + static_cast<int>(r);
            image[static_cast<std::size_t>(glyph + 2 * y + x / 8)] |= static_cast<std::uint8_t>(0x80 >> x % 8);
        }
}

// Glyph 1.. of a set, in the order of the art; glyph 0 stays blank.
void stampSet(std::span<std::uint8_t> image, int setStart, const std::vector<GlyphArt>& arts, Placement at)
{
    for (std::size_t g = 0; g < arts.size(); ++g)
        stamp(image, setStart + kHanGlyphBytes * static_cast<int>(g + 1), arts[g], at);
}

std::size_t jamoIndex(std::string_view order, std::string_view jamo)
{
    return order.find(jamo) / kJamoBytes;
}

}  // namespace

std::vector<std::uint8_t> hangulFontImage()
{
    const auto tall = parseArtBlocks(jamo_art::kInitialsTall, kInitialOrder, 5, 8);
    const auto wide = parseArtBlocks(jamo_art::kInitialsWide, kInitialOrder, 7, 7);
    const auto small = parseArtBlocks(jamo_art::kInitialsSmall, kInitialOrder, 5, 5);
    const auto flat = parseArtBlocks(jamo_art::kConsonantsFlat, kInitialOrder, 7, 5);
    const auto compound = parseArtBlocks(jamo_art::kCompoundFinals, kCompoundFinalOrder, 7, 5);
    const auto open = parseArtBlocks(jamo_art::kVowelsOpen, kVowelOrder, 9, 14);
    const auto closed = parseArtBlocks(jamo_art::kVowelsClosed, kVowelOrder, 9, 8);

    std::vector<std::uint8_t> image(kHangulFontBytes);
    stampSet(image, 0 * kInitialSetBytes, tall, kTallInitial);
    stampSet(image, 1 * kInitialSetBytes, wide, kWideInitial);
    stampSet(image, 2 * kInitialSetBytes, small, kCornerInitial);
    stampSet(image, 3 * kInitialSetBytes, flat, kFlatInitial);
    stampSet(image, 4 * kInitialSetBytes, small, kCornerInitialAboveFinal);
    stampSet(image, kVowelGroupStart, open, kVowel);
    stampSet(image, kVowelGroupStart + kVowelSetBytes, closed, kVowel);

    std::vector<GlyphArt> finals;
    for (std::size_t at = 0; at < kFinalOrder.size(); at += kJamoBytes) {
        const std::string_view jamo = kFinalOrder.substr(at, kJamoBytes);
        finals.push_back(kCompoundFinalOrder.find(jamo) != std::string_view::npos
                             ? compound[jamoIndex(kCompoundFinalOrder, jamo)]
                             : flat[jamoIndex(kInitialOrder, jamo)]);
    }
    stampSet(image, kFinalGroupStart, finals, kFinal);
    return image;
}

}  // namespace datagen
