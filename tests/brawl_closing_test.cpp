// brawl's closing sequence, watched through the machine's hooks: the
// white-out, the wait, entry 244 alone turned black, the texts in it, the
// wait, the black fill and the fade in from a white flash.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "brawl.h"
#include "demobase/palette.h"
#include "demobase/video.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/battle_files.h"
#include "support/machine_fixture.h"

namespace {

constexpr std::size_t kInk = 244;

// What the display shows while the program waits half a second or more.
struct Pause {
    std::uint64_t atNs;
    std::vector<std::uint8_t> dac;
    std::vector<std::uint8_t> vga;
    std::array<std::int16_t, 4> clip;
};

// A change in DAC entries 0 and 244 or in the display's first pixel.
struct Step {
    std::uint64_t atNs;
    std::uint8_t dac0, dac244, vga0;
};

class BrawlClosing : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        copyBattleFiles(scratch);
        initialize();
    }
    void TearDown() override
    {
        platform::attachHost({});
        closeSystem();
        MachineTest::TearDown();
    }

    void watch()
    {
        const auto vga = dos::videoMemory();
        platform::attachHost({[this, vga] {
                                  const Step now{platform::nowNs(), platform::dac()[0], platform::dac()[3 * kInk], vga[0]};
                                  if (steps.empty() || steps.back().dac0 != now.dac0 || steps.back().dac244 != now.dac244 ||
                                      steps.back().vga0 != now.vga0)
                                      steps.push_back(now);
                              },
                              // A wait goes on while each call starts where the last one
                              // ended; the status polls wait too, but never for long.
                              [this, vga](std::uint64_t untilNs) {
                                  if (platform::nowNs() != waitEndNs) waitStartNs = platform::nowNs();
                                  waitEndNs = untilNs;
                                  if (untilNs - waitStartNs < 500 * platform::kNsPerMs ||
                                      (!pauses.empty() && pauses.back().atNs == waitStartNs))
                                      return;
                                  pauses.push_back({waitStartNs,
                                                    {platform::dac().begin(), platform::dac().end()},
                                                    {vga.begin(), vga.end()},
                                                    {_tx, _ty, _bx, _by}});
                              },
                              {}});
    }

    std::vector<Step> steps;
    std::vector<Pause> pauses;
    std::uint64_t waitStartNs = 0, waitEndNs = 0;
};

TEST_F(BrawlClosing, WhiteThenBlackTextsThenBlackFillAndAWhiteFlash)
{
    const std::vector<std::uint8_t> picture(dos::videoMemory().begin(), dos::videoMemory().end());
    const auto palette = _palette;
    watch();
    closingSequence();

    // The waits: on white after the fade, then with the texts.
    ASSERT_EQ(pauses.size(), 2u);
    const Pause& white = pauses[0];
    EXPECT_TRUE(std::all_of(white.dac.begin(), white.dac.end(), [](auto v) { return v == 63; }));
    EXPECT_EQ(white.vga, picture);
    const Pause& texts = pauses.back();
    for (std::size_t j = 0; j < 768; ++j) EXPECT_EQ(texts.dac[j], j / 3 == kInk ? 0 : 63) << "DAC byte " << j;
    EXPECT_EQ(texts.clip, (std::array<std::int16_t, 4>{0, 0, 319, 199}));

    // The texts are drawn in 244, without boxes, from their places; nothing else changed.
    const struct {
        int top, left;
    } lines[] = {{10, 20}, {30, 20}, {100, 80}, {120, 80}, {140, 152}, {180, 100}};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const auto at = static_cast<std::size_t>(y * 320 + x);
            if (texts.vga[at] == picture[at]) continue;
            ASSERT_EQ(texts.vga[at], kInk) << x << "," << y;
            ASSERT_TRUE(std::any_of(std::begin(lines), std::end(lines),
                                    [&](auto l) { return y >= l.top && y < l.top + 16 && x >= l.left; }))
                << x << "," << y << " is in no line";
        }
    for (const auto& l : lines) {
        int leftmost = 320;
        for (int y = l.top; y < l.top + 16; ++y)
            for (int x = 0; x < 320; ++x)
                if (texts.vga[static_cast<std::size_t>(y * 320 + x)] == kInk && picture[static_cast<std::size_t>(y * 320 + x)] != kInk)
                    leftmost = std::min(leftmost, x);
        EXPECT_GE(leftmost, l.left) << "line at " << l.top;
        EXPECT_LT(leftmost, l.left + 10) << "line at " << l.top;
    }

    // 244 turns black 2 s after the fade; the fill comes 8 s after the
    // texts, while 244 is still black; then the fade in starts from white.
    const auto black = std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.dac0 == 63 && s.dac244 == 0; });
    const auto filled = std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.vga0 == kInk; });
    ASSERT_NE(black, steps.end());
    ASSERT_NE(filled, steps.end());
    EXPECT_GE(black->atNs - white.atNs, 2000 * platform::kNsPerMs);
    EXPECT_LT(black->atNs - white.atNs, 2001 * platform::kNsPerMs);
    EXPECT_GE(filled->atNs - texts.atNs, 8000 * platform::kNsPerMs);
    EXPECT_LT(filled->atNs - texts.atNs, 8005 * platform::kNsPerMs);  // and the fill itself
    EXPECT_EQ(filled->dac244, 0);
    EXPECT_TRUE(std::any_of(filled, steps.end(), [](const Step& s) { return s.dac0 == 63 && s.dac244 == 63; }))
        << "the white flash";

    // The end: every entry as the picture had it, but 244 black, over a screen of 244.
    auto expected = palette;
    std::fill_n(expected.begin() + 3 * kInk, 3, 0);
    EXPECT_EQ(_palette, expected);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), platform::dac().begin()));
    const auto vga = dos::videoMemory();
    EXPECT_TRUE(std::all_of(vga.begin(), vga.begin() + 65535, [](auto v) { return v == kInk; }));
    EXPECT_EQ(vga[65535], picture[65535]) << "65535 bytes are filled, not 65536";
}

}  // namespace
