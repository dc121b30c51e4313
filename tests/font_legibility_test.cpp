// Our Hangul font read as a reader reads it: every syllable drawn through
// putTextXy, and syllables a reader tells apart by their vowel alone differ in
// enough pixels to be told apart on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "datagen/font_english.h"
#include "datagen/font_hangul.h"
#include "demobase/johab.h"
#include "demobase/text.h"
#include "demobase/video.h"
#include "platform/dos.h"
#include "support/machine_fixture.h"

namespace {

constexpr int kSyllables = johab::kLastSyllable - johab::kFirstSyllable + 1;  // 11 172
constexpr int kVowels = 21;
constexpr int kFinals = 28;  // none, then the 27 finals

// A drawn syllable: its 16x16 cell, row by row, bit 15 of a row the leftmost pixel.
using Cell = std::array<std::uint64_t, 4>;

int distance(const Cell& a, const Cell& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += std::popcount(a[i] ^ b[i]);
    return d;
}

char32_t syllable(int initial, int vowel, int final)
{
    return johab::kFirstSyllable + static_cast<char32_t>((initial * kVowels + vowel) * kFinals + final);
}

// Vowel indices in Unicode order (ㅏ 0 .. ㅣ 20).
enum Vowel { A = 0, YA = 2, EO = 4, YEO = 6, O = 8, YO = 12, U = 13, YU = 17, EU = 18 };

class HangulLegibility : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        writeFile("HANGUL.FNT", datagen::hangulFontImage());
        writeFile("ENGLISH.FNT", datagen::englishFontImage());
        ASSERT_EQ(readFont(), 0);
        set320x200x256();
        cells.reserve(kSyllables);
        const auto vga = dos::videoMemory();
        for (int i = 0; i < kSyllables; ++i) {
            const std::uint16_t ch = johab::syllableCode(johab::kFirstSyllable + static_cast<char32_t>(i));
            const std::array<std::uint8_t, 3> text{static_cast<std::uint8_t>(ch >> 8),
                                                   static_cast<std::uint8_t>(ch & 0xFF), 0};
            putTextXy(0, 0, 15, text);
            Cell cell{};
            for (int r = 0; r < 16; ++r)
                for (int c = 0; c < 16; ++c) {
                    std::uint8_t& pixel = vga[320 * r + c];
                    if (pixel != 0) cell[static_cast<std::size_t>(r / 4)] |= std::uint64_t{1} << (16 * (r % 4) + 15 - c);
                    pixel = 0;
                }
            cells.push_back(cell);
        }
    }

    const Cell& cell(char32_t c) const { return cells[c - johab::kFirstSyllable]; }

    std::vector<Cell> cells;
};

}  // namespace

// ㅗ/ㅛ, ㅜ/ㅠ, ㅡ/ㅜ, ㅏ/ㅑ and ㅓ/ㅕ under every initial, with and without
// every final, differ in at least 4 pixels.
TEST_F(HangulLegibility, VowelsOfOneShapeFamilyAreFarApart)
{
    constexpr int kMinimum = 4;
    const std::array<std::array<int, 2>, 5> pairs{{{O, YO}, {U, YU}, {EU, U}, {A, YA}, {EO, YEO}}};
    for (const auto& [v, w] : pairs) {
        int fewest = 256;
        std::array<char32_t, 2> closest{};
        for (int initial = 0; initial < 19; ++initial)
            for (int final = 0; final < kFinals; ++final) {
                const std::array<char32_t, 2> pair{syllable(initial, v, final), syllable(initial, w, final)};
                const int d = distance(cell(pair[0]), cell(pair[1]));
                if (d < fewest) {
                    fewest = d;
                    closest = pair;
                }
            }
        EXPECT_GE(fewest, kMinimum) << std::hex << "U+" << static_cast<std::uint32_t>(closest[0]) << " and U+"
                                    << static_cast<std::uint32_t>(closest[1]);
    }
}

// No two syllables look alike: over all pairs of distinct syllables the
// fewest differing pixels, told with the first pair that has it.
TEST_F(HangulLegibility, DistinctSyllablesNeverLookAlike)
{
    constexpr int kMinimum = 2;
    int fewest = 256;
    std::array<int, 2> pair{};
    for (int i = 0; i < kSyllables; ++i)
        for (int j = i + 1; j < kSyllables; ++j) {
            const int d = distance(cells[static_cast<std::size_t>(i)], cells[static_cast<std::size_t>(j)]);
            if (d < fewest) {
                fewest = d;
                pair = {i, j};
            }
        }
    std::printf("fewest differing pixels between two syllables: %d (U+%04X and U+%04X)\n", fewest,
                static_cast<unsigned>(johab::kFirstSyllable + static_cast<char32_t>(pair[0])),
                static_cast<unsigned>(johab::kFirstSyllable + static_cast<char32_t>(pair[1])));
    EXPECT_GE(fewest, kMinimum);
}
