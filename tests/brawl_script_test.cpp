// brawl's words: the 48 lines of the interrogation and the closing texts,
// their stored lengths, where they reach with the boxed text's advances (10
// pixels a syllable, 6 an ASCII byte), and that the lines naming the makers
// name the same people as the credits, as intro's lines do.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "closing_texts.h"
#include "demobase/johab.h"
#include "programs/intro/script.h"
#include "talks.h"

namespace {

std::size_t storedLength(std::span<const std::uint8_t> line)
{
    return static_cast<std::size_t>(std::find(line.begin(), line.end(), 0) - line.begin());
}

// The x after drawing `line` from x.
int advanceFrom(int x, std::span<const std::uint8_t> line)
{
    const std::size_t length = storedLength(line);
    for (std::size_t i = 0; i < length; i += line[i] & 0x80 ? 2 : 1) x += line[i] & 0x80 ? 10 : 6;
    return x;
}

template <std::size_t N>
bool contains(std::span<const std::uint8_t> line, const std::array<std::uint8_t, N>& part)
{
    const auto needle = std::span(part).first(N - 1);  // without its terminator
    return std::search(line.begin(), line.end(), needle.begin(), needle.end()) != line.end();
}

constexpr int kFighterX = 170, kCaptiveX = 25;

TEST(BrawlScript, EveryLineHasItsStoredLength)
{
    // 0 marks the four lines whose wording is ours.
    const int lengths[kTalkLines] = {
        10, 6,  4,  4,  10, 6,  17, 17, 4,  6,  5,  0,  24, 18, 20, 2,  10, 0,  17, 0,  14, 24, 9,  4,
        11, 8,  5,  6,  7,  0,  17, 4,  21, 4,  9,  27, 25, 27, 9,  14, 4,  16, 19, 4,  17, 4,  5,  26};
    for (int tk = 0; tk < kTalkLines; ++tk) {
        const auto line = talks[static_cast<std::size_t>(tk)];
        const std::size_t length = storedLength(line);
        EXPECT_EQ(line.size(), length + 1) << "line " << tk << " ends at its only 0 byte";
        if (lengths[tk] != 0) EXPECT_EQ(length, static_cast<std::size_t>(lengths[tk])) << "line " << tk;
        else EXPECT_GT(length, 0u) << "line " << tk;
    }
}

TEST(BrawlScript, FighterLinesReachX298AndCaptiveLinesStayLeftOfTheFighters)
{
    int fighterReach = 0, captiveReach = 0;
    for (int tk = 0; tk < kTalkLines; ++tk) {
        const auto line = talks[static_cast<std::size_t>(tk)];
        if (tk % 2 == 0) fighterReach = std::max(fighterReach, advanceFrom(kFighterX, line));
        else captiveReach = std::max(captiveReach, advanceFrom(kCaptiveX, line));
    }
    EXPECT_EQ(advanceFrom(kFighterX, talks[36]), 298);
    EXPECT_EQ(fighterReach, 298);
    EXPECT_EQ(advanceFrom(kCaptiveX, talks[35]), 167);
    EXPECT_EQ(captiveReach, 167);
    EXPECT_LT(captiveReach, kFighterX);
}

TEST(BrawlScript, ClosingTextsHaveTheirLengthsAndPlaces)
{
    constexpr struct {
        int x, y;
        std::size_t bytes;
    } expected[] = {{20, 10, 46}, {20, 30, 12}, {80, 100, 21}, {80, 120, 21}, {80, 140, 20}, {100, 180, 17}};
    static_assert(closingTexts.size() == std::size(expected));
    for (std::size_t n = 0; n < closingTexts.size(); ++n) {
        EXPECT_EQ(closingTexts[n].x, expected[n].x) << n;
        EXPECT_EQ(closingTexts[n].y, expected[n].y) << n;
        EXPECT_EQ(storedLength(closingTexts[n].text), expected[n].bytes) << n;
    }
}

// Each credit is a word, spaces, and a name of three syllables with a space
// between them: the name starts where the last run of spaces before it ends.
TEST(BrawlScript, CreditNamesStartAt150And152)
{
    const int starts[] = {150, 152, 152};
    for (std::size_t n = 0; n < 3; ++n) {
        const auto text = closingTexts[2 + n].text;
        const std::size_t length = storedLength(text);
        ASSERT_EQ(length, n == 2 ? 20u : 21u);
        const std::size_t nameAt = length - 8;  // syllable, space, syllable, space, syllable
        EXPECT_EQ(text[nameAt - 1], ' ') << n;
        EXPECT_TRUE(text[nameAt] & 0x80 && text[nameAt + 2] == ' ' && text[nameAt + 3] & 0x80 &&
                    text[nameAt + 5] == ' ' && text[nameAt + 6] & 0x80)
            << "credit " << n << ": three syllables a space apart";
        EXPECT_EQ(advanceFrom(closingTexts[2 + n].x, text.first(nameAt)), starts[n]) << n;
    }
}

// Lines 11, 17, 19 and 29 name the team, the programmer, the two artists and
// the writer; the people are those of the credits.
TEST(BrawlScript, TheCaptiveNamesTheCreditedPeople)
{
    constexpr auto programmer = johab::text<"한가람">;
    constexpr auto firstArtist = johab::text<"나한별">;
    constexpr auto secondArtist = johab::text<"윤다솜">;
    EXPECT_TRUE(contains(talks[11], johab::text<"꼬마별 팀">));
    EXPECT_TRUE(contains(talks[17], programmer));
    EXPECT_TRUE(contains(talks[19], firstArtist));
    EXPECT_TRUE(contains(talks[19], secondArtist));
    EXPECT_TRUE(contains(talks[29], secondArtist));
    EXPECT_TRUE(contains(closingTexts[2].text, johab::text<"한 가 람">));
    EXPECT_TRUE(contains(closingTexts[3].text, johab::text<"나 한 별">));
    EXPECT_TRUE(contains(closingTexts[4].text, johab::text<"윤 다 솜">));
}

// intro's wanderers tell the same team: the programmer, the two who draw and
// the one who writes, by the names of brawl's credits.
TEST(BrawlScript, IntroTellsOfTheSameTeam)
{
    EXPECT_TRUE(contains(script[0], johab::text<"프로그래머 한가람">));
    EXPECT_TRUE(contains(script[2], johab::text<"그림 담당 나한별">));
    EXPECT_TRUE(contains(script[5], johab::text<"윤다솜은 그림도">));
    EXPECT_TRUE(contains(script[5], johab::text<"시나리오">));
    EXPECT_TRUE(contains(script[16], johab::text<"윤다솜 씨는 시나리오">));
    for (const auto line : script) EXPECT_FALSE(contains(line, johab::text<" 나별">));
}

}  // namespace
