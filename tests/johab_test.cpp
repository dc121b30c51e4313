// UTF-8 to Johab: the codes of single syllables (checked against published
// Johab tables), mixed strings, and what cannot be encoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "demobase/johab.h"

namespace {

std::vector<std::uint8_t> encodeAtRunTime(const std::string& utf8)
{
    std::vector<std::uint8_t> out(johab::encodedLength(utf8));
    johab::encode(utf8, out);
    return out;
}

}  // namespace

// The corners of the syllable block and a few from the middle, including the
// gaps the vowel and final fields skip (ㅔ after 8, 9; ㅂ final after 18).
TEST(Johab, SyllableCodesMatchThePublishedTable)
{
    struct Case {
        const char* syllable;
        std::uint16_t code;
    };
    const Case cases[] = {
        {"가", 0x8861}, {"각", 0x8862}, {"갛", 0x887D}, {"개", 0x8881}, {"게", 0x8941},
        {"고", 0x89A1}, {"과", 0x89C1}, {"괴", 0x8A41}, {"그", 0x8B61}, {"기", 0x8BA1},
        {"깁", 0x8BB3}, {"까", 0x8C61}, {"한", 0xD065}, {"힣", 0xD3BD},
    };
    for (const Case& c : cases) {
        const auto bytes = encodeAtRunTime(c.syllable);
        ASSERT_EQ(bytes.size(), 2u) << c.syllable;
        EXPECT_EQ(bytes[0] << 8 | bytes[1], c.code) << c.syllable;
    }
}

// The bytes as `iconv -t JOHAB` gives them, and the terminating NUL.
TEST(Johab, CompileTimeTextIsTheJohabBytesAndANul)
{
    constexpr auto& talk = johab::text<"말해 어서!">;
    constexpr std::array<std::uint8_t, 11> expected{0xA0, 0x69, 0xD0, 0x81, ' ', 0xB4, 0xE1, 0xAC, 0xE1, '!', 0};
    static_assert(talk.size() == expected.size() && std::ranges::equal(talk, expected));
    static_assert(johab::text<"">.size() == 1 && johab::text<"">[0] == 0);
}

TEST(Johab, AsciiPassesThroughAndOtherTextBecomesQuestionMarks)
{
    EXPECT_EQ(encodeAtRunTime("1년 6개월, xx!"),
              (std::vector<std::uint8_t>{'1', 0x91, 0x65, ' ', '6', 0x88, 0x81, 0xB6, 0xA9, ',', ' ', 'x', 'x',
                                         '!'}));
    EXPECT_TRUE(johab::encodable("\t~ 가"));
    // A compatibility jamo, a Latin letter with accent, a lone continuation
    // byte and a sequence cut short.
    for (const std::string bad : {"ㄱ", "é", "\x80", "\xEA\xB0"}) {
        EXPECT_FALSE(johab::encodable(bad)) << bad;
        const auto bytes = encodeAtRunTime(bad);
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == '?'; })) << bad;
    }
    EXPECT_EQ(encodeAtRunTime("\xEA\xB0"), (std::vector<std::uint8_t>{'?', '?'}));
}

