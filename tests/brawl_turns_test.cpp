// brawl's eight turns on a coded stage: every sprite is a solid block in a
// colour of its own (100 + its number) over a plain field, so each frame
// copied to the display tells which sprites it holds and at which anchors.
// The machine's hooks catch every frame copy, the DAC's label entries at
// that moment, and what the display shows when the program starts to wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <vector>

#include "brawl.h"
#include "datagen/pcx_writer.h"
#include "demobase/palette.h"
#include "demobase/text.h"
#include "demobase/video.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"
#include "talks.h"

namespace {

constexpr std::uint8_t kField = 9;
constexpr std::uint8_t kPanel = 10;
constexpr std::uint8_t kSpriteInk = 100;  // sprite n is drawn in 100 + n
constexpr std::uint8_t kTalkInk = 255;
constexpr std::size_t kMarker = 44799;    // pixel (319, 139): every frame copy overwrites it
constexpr std::uint8_t kMarkerInk = 250;
constexpr int kTalkTop = 25, kTalkRows = 16;

int spriteWidth(int n) { return 5 + n % 4; }
int spriteHeight(int n) { return 7 + n % 4; }

// The anchors of the hops, fighter by fighter; frame 0 is the place at rest.
constexpr std::array<std::array<std::array<int, 2>, 8>, 4> kHops{{
    {{{290, 70}, {286, 66}, {282, 63}, {278, 61}, {274, 60}, {270, 62}, {266, 65}, {262, 70}}},
    {{{280, 90}, {276, 86}, {272, 83}, {268, 81}, {264, 80}, {260, 82}, {256, 85}, {252, 90}}},
    {{{270, 110}, {266, 106}, {262, 103}, {258, 101}, {254, 100}, {250, 102}, {246, 105}, {242, 110}}},
    {{{260, 130}, {256, 126}, {252, 123}, {248, 121}, {244, 120}, {240, 122}, {236, 125}, {232, 130}}},
}};

struct Placed {
    int sprite, x, y;  // the anchor: one past the bottom-right pixel
    auto operator<=>(const Placed&) const = default;
};

struct Frame {
    std::uint64_t atNs = 0;
    std::vector<Placed> sprites;  // ordered by sprite number
    std::array<std::uint8_t, 8> labelGreys{};  // the red of DAC entries 1..8
    bool sawWait = false;         // the program waited after this frame
    std::vector<std::uint8_t> talk;  // the dialogue rows in ink 255, as the wait began
};

std::vector<std::uint8_t> talkRows(std::span<const std::uint8_t> vga)
{
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(kTalkRows * 320));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = vga[kTalkTop * 320 + i] == kTalkInk;
    return rows;
}

std::vector<Placed> spritesIn(std::span<const std::uint8_t> vga)
{
    std::map<int, std::array<int, 4>> boxes;  // left, top, right, bottom
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 320; ++x) {
            const int n = vga[static_cast<std::size_t>(y * 320 + x)] - kSpriteInk;
            if (n < 0 || n >= kSpriteCount) continue;
            auto [it, fresh] = boxes.try_emplace(n, std::array<int, 4>{x, y, x, y});
            auto& b = it->second;
            b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        }
    std::vector<Placed> out;
    for (const auto& [n, b] : boxes) {
        EXPECT_EQ(b[2] - b[0] + 1, spriteWidth(n)) << "sprite " << n << " drawn whole";
        EXPECT_EQ(b[3] - b[1] + 1, spriteHeight(n)) << "sprite " << n << " drawn whole";
        out.push_back({n, b[2] + 1, b[3] + 1});
    }
    return out;
}

class BrawlTurns : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        for (const char* font : {"HANGUL.FNT", "ENGLISH.FNT"})
            std::filesystem::copy_file(std::filesystem::path(DEMO_DATA_DIR) / font, scratch / font);
        for (int n = 0; n < kSpriteCount; ++n) writeFile("ccspr" + std::to_string(n) + ".kav", codedSprite(n));
        datagen::IndexedImage stage(320, 200, kField);
        std::fill(stage.pixels.begin() + 140 * 320, stage.pixels.end(), kPanel);
        datagen::Palette8 greys{};
        for (std::size_t i = 0; i < greys.size(); ++i) greys[i] = {static_cast<std::uint8_t>(i), 0, 0};
        writeFile("battle.pcx", datagen::encodePcx(stage, greys));
        initialize();
        for (int tk = 0; tk < kTalkLines; ++tk) expectedTalk[tk] = renderedTalk(tk);
    }

    void TearDown() override
    {
        platform::attachHost({});
        closeSystem();
        MachineTest::TearDown();
    }

    static std::vector<std::uint8_t> codedSprite(int n)
    {
        const int w = spriteWidth(n), h = spriteHeight(n);
        const int bytes = h * (w + 1);
        std::vector<std::uint8_t> file{static_cast<std::uint8_t>(bytes), static_cast<std::uint8_t>(bytes >> 8),
                                       static_cast<std::uint8_t>(w), 0, static_cast<std::uint8_t>(h), 0};
        for (int r = 0; r < h; ++r) {
            file.push_back(static_cast<std::uint8_t>(w));
            file.insert(file.end(), static_cast<std::size_t>(w), static_cast<std::uint8_t>(kSpriteInk + n));
        }
        return file;
    }

    // Line tk drawn where its speaker's lines go, on an otherwise clean display.
    static std::vector<std::uint8_t> renderedTalk(int tk)
    {
        const auto vga = dos::videoMemory();
        const std::vector<std::uint8_t> saved(vga.begin(), vga.end());
        putTextXy(static_cast<std::int16_t>(tk % 2 == 0 ? 170 : 25), kTalkTop, kTalkInk, 0,
                  talks[static_cast<std::size_t>(tk)]);
        auto rows = talkRows(vga);
        std::copy(saved.begin(), saved.end(), vga.begin());
        return rows;
    }

    // Catch every frame copy from now on.
    void watchFrames()
    {
        const auto vga = dos::videoMemory();
        vga[kMarker] = kMarkerInk;
        platform::attachHost({[this, vga] {
                                  if (vga[kMarker] == kMarkerInk) return;
                                  Frame frame;
                                  frame.atNs = platform::nowNs();
                                  frame.sprites = spritesIn(vga);
                                  for (std::size_t j = 0; j < 8; ++j) frame.labelGreys[j] = platform::dac()[3 * (j + 1)];
                                  frames.push_back(std::move(frame));
                                  vga[kMarker] = kMarkerInk;
                              },
                              [this, vga](std::uint64_t) {
                                  if (frames.empty() || frames.back().sawWait) return;
                                  frames.back().sawWait = true;
                                  frames.back().talk = talkRows(vga);
                              },
                              {}});
    }

    std::vector<Frame> frames;
    std::array<std::vector<std::uint8_t>, kTalkLines> expectedTalk;
};

// What a frame of fighter i's turn should hold: the four fighters, fighter
// i with `sprite` at hop frame k, the captive shifted by `shake`, the hit.
std::vector<Placed> expectedFrame(int i, int sprite, int k, int shake, bool hit)
{
    std::vector<Placed> out;
    for (int f = 1; f <= 4; ++f) {
        const auto& at = kHops[static_cast<std::size_t>(f - 1)][f == i ? static_cast<std::size_t>(k) : 0];
        out.push_back({f == i ? sprite : 4 * f + 8, at[0], at[1]});
    }
    if (hit) out.push_back({27 + i, 100, 90});
    out.push_back({32, 150 - shake, 130});
    std::sort(out.begin(), out.end());
    return out;
}

struct Expected {
    std::vector<Placed> sprites;
    int talk;           // the line shown, or -1
    std::uint64_t waitMs;  // how long the program waits after the frame
};

std::vector<Expected> expectedTurn(int turn)
{
    const int i = turn % 4 + 1, base = 4 * i + 8, tk = 6 * turn;
    const auto rest = expectedFrame(i, base, 0, 0, false);
    std::vector<Expected> out;
    for (int slot = 0; slot < 3; ++slot) out.push_back({rest, tk + slot, 1500});
    for (int k = 0; k < 8; ++k)
        out.push_back({expectedFrame(i, base + k / 2, k, k > 4 ? 2 * (k % 2) : 0, k > 4), -1, k == 7 ? 700u : 0u});
    for (int k = 7; k >= 0; --k) out.push_back({expectedFrame(i, base, k, 0, false), -1, 0});
    for (int slot = 3; slot < 6; ++slot) out.push_back({rest, tk + slot, slot == 5 ? 2500u : 1500u});
    return out;
}

TEST_F(BrawlTurns, EightTurnsOfFightersOneToFourShowEveryFrameInOrder)
{
    watchFrames();
    std::int16_t i = 1, tk = 0;
    for (int turn = 0; turn < 8; ++turn) {
        battleTurn(i, tk);
        EXPECT_EQ(tk, 6 * (turn + 1));
        EXPECT_EQ(i, (turn + 1) % 4 + 1) << "the next fighter";
    }
    std::vector<Expected> expected;
    for (int turn = 0; turn < 8; ++turn) {
        const auto t = expectedTurn(turn);
        expected.insert(expected.end(), t.begin(), t.end());
    }
    ASSERT_EQ(frames.size(), expected.size());
    const std::vector<std::uint8_t> noTalk(static_cast<std::size_t>(kTalkRows * 320), 0);
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const Frame& f = frames[n];
        const Expected& e = expected[n];
        const int turn = static_cast<int>(n) / 22, fighter = turn % 4 + 1;
        SCOPED_TRACE("turn " + std::to_string(turn + 1) + ", frame " + std::to_string(n % 22));
        EXPECT_EQ(f.sprites, e.sprites);
        for (int entry = 1; entry <= 8; ++entry)
            EXPECT_EQ(f.labelGreys[static_cast<std::size_t>(entry - 1)], entry == fighter || entry == 5 ? 60 : 30)
                << "entry " << entry;
        EXPECT_EQ(f.sawWait, e.waitMs > 0);
        if (e.talk >= 0) {
            EXPECT_TRUE(f.talk == expectedTalk[static_cast<std::size_t>(e.talk)]) << "line " << e.talk;
        } else if (f.sawWait) {
            EXPECT_TRUE(f.talk == noTalk) << "no line over a hop";
        }
        if (n + 1 < frames.size()) {
            const std::uint64_t gap = frames[n + 1].atNs - f.atNs;
            EXPECT_GE(gap, e.waitMs * platform::kNsPerMs);
            // A frame takes a few milliseconds; a new turn first waits for a retrace.
            const std::uint64_t slackMs = e.waitMs == 2500 ? 25 : 10;
            EXPECT_LT(gap, (e.waitMs + slackMs) * platform::kNsPerMs) << "frames follow at the machine's pace";
        }
    }
}

// The highlight waits for a retrace in progress to end and the next one to
// begin, then dims entries 1..8 and lights the fighter's label and entry 5.
TEST_F(BrawlTurns, HighlightFollowsAFreshRetrace)
{
    const struct {
        std::int16_t fighter;
        bool inRetrace;
        std::vector<bool> statusRuns;  // the retrace bit, run by run, before the first DAC write
    } cases[] = {{1, false, {false, true}}, {3, true, {true, false, true}}};
    for (const auto& c : cases) {
        vsyncStart();
        if (!c.inRetrace) {
            while (dos::inportb(0x3DA) & 8) {
            }
        }
        platform::recordPorts(true);
        std::int16_t i = c.fighter, tk = 0;
        battleTurn(i, tk);
        platform::recordPorts(false);
        std::vector<bool> runs;
        std::vector<std::array<std::uint8_t, 4>> writes;
        for (const auto& p : platform::portRecord()) {
            if (p.port == 0x3DA && writes.empty()) {
                const bool retrace = (p.value & 8) != 0;
                if (runs.empty() || runs.back() != retrace) runs.push_back(retrace);
            } else if (p.port == 0x3C8) {
                writes.push_back({p.value, 0, 0, 0});
            } else if (p.port == 0x3C9) {
                auto& w = writes.back();
                const auto filled = static_cast<std::size_t>(std::count(w.begin() + 1, w.end(), 0));
                w[4 - filled] = p.value;
            }
        }
        EXPECT_EQ(runs, c.statusRuns) << "fighter " << c.fighter;
        std::vector<std::array<std::uint8_t, 4>> expected;
        for (std::uint8_t j = 1; j <= 8; ++j) expected.push_back({j, 30, 30, 30});
        expected.push_back({static_cast<std::uint8_t>(c.fighter), 60, 60, 60});
        expected.push_back({5, 60, 60, 60});
        EXPECT_EQ(writes, expected) << "fighter " << c.fighter;
    }
}

}  // namespace
