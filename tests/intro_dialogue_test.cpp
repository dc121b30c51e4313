// intro's dialogue: the 33 lines fit the screen, each wanderer's group is
// shown line by line in the text band at the scripted Space presses, held
// and other keys do not advance it, and the speaker search.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demobase/text.h"
#include "script.h"
#include "support/intro_scene.h"

namespace {

using namespace intro_scene;
using Band = std::vector<std::uint8_t>;

constexpr std::uint64_t kMs = platform::kNsPerMs;
constexpr std::size_t kBandStart = 176 * 320;
constexpr std::size_t kBandBytes = 24 * 320;

TEST(Script, EveryLineFitsItsBytesAndTheScreen)
{
    for (std::size_t i = 0; i < script.size(); ++i) {
        const auto line = script[i];
        const auto length = static_cast<std::size_t>(std::find(line.begin(), line.end(), 0) - line.begin());
        int width = 0;
        for (std::size_t k = 0; k < length; k += line[k] & 0x80 ? 2 : 1) width += line[k] & 0x80 ? 10 : 8;
        EXPECT_GT(length, 0u) << "line " << i + 1;
        EXPECT_LE(length, 56u) << "line " << i + 1;
        EXPECT_LE(width, 304) << "line " << i + 1;
    }
}

class Dialogue : public IntroScene {
protected:
    void SetUp() override
    {
        IntroScene::SetUp();
        copyDataFiles(scratch, {"HANGUL.FNT", "ENGLISH.FNT"});
        ASSERT_EQ(readFont(), 0);
        setNewKBDInt();
        placeUser(5, 5);  // map tile (5, 5): the view is at the origin
    }

    static Band band()
    {
        const auto vga = dos::videoMemory();
        return {vga.begin() + kBandStart, vga.begin() + kBandStart + kBandBytes};
    }
    static void fillBand(std::uint8_t value)
    {
        std::fill_n(dos::videoMemory().begin() + kBandStart, kBandBytes, value);
    }

    // The band showing script line `line` (0-based) at y in `color`.
    static Band lineInBand(int line, std::int16_t y, std::uint8_t color)
    {
        fillBand(0);
        putTextXy(16, y, color, script[static_cast<std::size_t>(line)]);
        Band shot = band();
        fillBand(0);
        return shot;
    }

    // The colours says draws its next lines in after srand(seed); the
    // generator is left seeded with `seed` again.
    static std::vector<std::uint8_t> coloursAfter(unsigned seed, int lines)
    {
        dos::srand(seed);
        std::vector<std::uint8_t> colours;
        for (int k = 0; k < lines; ++k) colours.push_back(static_cast<std::uint8_t>(dos::rand() * 256 / 32768));
        dos::srand(seed);
        return colours;
    }

    // Space taps at the given machine times from now, and the band captured
    // 50 ms before each.
    void tapSpaceAt(const std::vector<std::uint64_t>& ms)
    {
        const std::uint64_t now = platform::nowNs();
        for (std::uint64_t t : ms) {
            platform::at(now + t * kMs - 50 * kMs, [this] { captured.push_back(band()); });
            platform::at(now + t * kMs, [] { platform::pressKey(platform::PcKey::Space); });
            platform::at(now + t * kMs + 30 * kMs, [] { platform::releaseKey(platform::PcKey::Space); });
        }
    }
    // Machine milliseconds that a call of says(flag) takes.
    static std::uint64_t msTaken(std::int16_t flag)
    {
        const std::uint64_t start = platform::nowNs();
        says(flag);
        return (platform::nowNs() - start) / kMs;
    }

    std::vector<Band> captured;
};

TEST_F(Dialogue, EachWandererShowsItsGroupOneLinePerFreshPress)
{
    const struct {
        int wanderer;
        int firstLine, lastLine;  // numbered from 1
        std::int16_t y;
    } groups[] = {{1, 1, 2, 180},   {2, 3, 4, 176},   {3, 5, 6, 176},   {4, 7, 8, 176},   {5, 9, 10, 176},
                  {6, 11, 12, 176}, {7, 13, 14, 176}, {8, 15, 16, 176}, {9, 17, 18, 176}, {10, 19, 20, 176},
                  {11, 21, 22, 176}, {12, 23, 24, 176}, {13, 25, 29, 176}, {14, 30, 31, 176}, {15, 32, 33, 176}};
    for (const auto& g : groups) {
        chardata = {};
        placeUser(5, 5);
        placeWanderer(g.wanderer, 5, 6, kUp);
        const int lines = g.lastLine - g.firstLine + 1;
        const auto colours = coloursAfter(static_cast<unsigned>(g.wanderer), lines);
        std::vector<Band> expected;
        for (int k = 0; k < lines; ++k) expected.push_back(lineInBand(g.firstLine - 1 + k, g.y, colours[k]));
        captured.clear();
        std::vector<std::uint64_t> taps;
        for (int k = 1; k <= lines + 1; ++k) taps.push_back(200 * static_cast<std::uint64_t>(k));
        tapSpaceAt(taps);
        const std::uint64_t took = msTaken(3);
        EXPECT_GE(took, 200u * static_cast<std::uint64_t>(lines)) << "wanderer " << g.wanderer;
        EXPECT_LT(took, 200u * static_cast<std::uint64_t>(lines) + 100) << "wanderer " << g.wanderer << ": one press a line";
        ASSERT_EQ(captured.size(), static_cast<std::size_t>(lines));
        for (int k = 0; k < lines; ++k)
            EXPECT_TRUE(captured[static_cast<std::size_t>(k)] == expected[static_cast<std::size_t>(k)])
                << "wanderer " << g.wanderer << ": line " << g.firstLine + k << " before press " << k + 1;
        EXPECT_TRUE(std::ranges::all_of(band(), [](std::uint8_t b) { return b == 0; })) << "the band is cleared";
        EXPECT_EQ(_KE[kKeySpace], 0) << "the last press is not taken for a new talk";
        platform::advanceClock(300 * kMs);  // the spare tap goes by
    }
}

TEST_F(Dialogue, AHeldSpaceOrAnotherKeyDoesNotAdvance)
{
    placeWanderer(2, 5, 6, kUp);
    const auto colours = coloursAfter(5, 2);
    const Band second = lineInBand(3, 176, colours[1]);
    const std::uint64_t now = platform::nowNs();
    using platform::PcKey;
    platform::at(now + 100 * kMs, [] { platform::pressKey(PcKey::Space); });  // the press that shows line 4
    platform::at(now + 300 * kMs, [] { platform::pressKey(PcKey::Kp6); });
    platform::at(now + 400 * kMs, [] { platform::releaseKey(PcKey::Kp6); });
    platform::at(now + 900 * kMs, [this] { captured.push_back(band()); });
    platform::at(now + 1000 * kMs, [] { platform::releaseKey(PcKey::Space); });
    platform::at(now + 1200 * kMs, [] { platform::pressKey(PcKey::Space); });
    platform::at(now + 1250 * kMs, [] { platform::releaseKey(PcKey::Space); });
    const std::uint64_t took = msTaken(3);
    EXPECT_GE(took, 1200u) << "held from 100 to 1000 ms, Space counts once";
    EXPECT_LT(took, 1300u);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_TRUE(captured[0] == second) << "line 4 waits through the held Space and the other key";
}

TEST_F(Dialogue, TheFlagPicksTheTileAndTheLowestNumberedWandererSpeaks)
{
    const struct {
        std::int16_t flag;
        std::uint16_t column, row;
    } tiles[] = {{0, 5, 4}, {3, 5, 6}, {6, 6, 5}, {9, 4, 5}, {1, 5, 5}};
    for (const auto& t : tiles) {
        chardata = {};
        placeUser(5, 5);
        placeWanderer(9, t.column, t.row, kUp);
        CHARTYPE& four = placeWanderer(4, t.column, static_cast<std::uint16_t>(t.row + 1), kUp);
        four.aty = t.row;  // on its way onto the same tile
        four.ms = 6;
        const auto colours = coloursAfter(11, 1);
        const Band first = lineInBand(6, 176, colours[0]);
        captured.clear();
        tapSpaceAt({200, 400});
        says(t.flag);
        ASSERT_FALSE(captured.empty()) << "flag " << t.flag << ": nobody spoke";
        EXPECT_TRUE(captured[0] == first) << "flag " << t.flag << ": wanderer 4's first line";
        platform::advanceClock(300 * kMs);
    }
}

TEST_F(Dialogue, WithNobodyThereTheBandIsOnlyCleared)
{
    fillBand(0xEE);
    EXPECT_EQ(msTaken(3), 0u);
    EXPECT_TRUE(std::ranges::all_of(band(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(Dialogue, ALineInColourZeroIsInvisibleButStillWaits)
{
    unsigned seed = 0;
    while (coloursAfter(seed, 1)[0] != 0) ++seed;
    placeWanderer(7, 5, 6, kUp);
    dos::srand(seed);
    tapSpaceAt({200, 400, 600});
    EXPECT_GE(msTaken(3), 400u);
    ASSERT_FALSE(captured.empty());
    EXPECT_TRUE(std::ranges::all_of(captured[0], [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
