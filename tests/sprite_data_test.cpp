// The generated sprite files: each passes the loader, the walker frames fit
// fieldwalk's slots, every pixel is one of the shared colours, and every
// sprite brawl draws lies inside its battle field wherever it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "datagen/generators.h"
#include "demobase/sprites.h"
#include "demobase/video.h"
#include "support/machine_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kSpriteCount = 33;
constexpr int kWalkerCount = 12;
constexpr int kCaptive = 32;

// brawl's hop paths: per fighter eight anchors (x, y), frame 0 its place at rest.
constexpr std::array<std::array<std::array<int, 2>, 8>, 4> kHops{{
    {{{290, 70}, {286, 66}, {282, 63}, {278, 61}, {274, 60}, {270, 62}, {266, 65}, {262, 70}}},
    {{{280, 90}, {276, 86}, {272, 83}, {268, 81}, {264, 80}, {260, 82}, {256, 85}, {252, 90}}},
    {{{270, 110}, {266, 106}, {262, 103}, {258, 101}, {254, 100}, {250, 102}, {246, 105}, {242, 110}}},
    {{{260, 130}, {256, 126}, {252, 123}, {248, 121}, {244, 120}, {240, 122}, {236, 125}, {232, 130}}},
}};

class SpriteDataTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        datagen::writeSprites(scratch);
        for (int n = 0; n < kSpriteCount; ++n)
            ASSERT_EQ(loadSprite(n, sprites[static_cast<std::size_t>(n)]), "");
    }
    void TearDown() override
    {
        releaseSprites(sprites);
        screen = {};
        _tx = 0, _ty = 0, _bx = 319, _by = 199;
        MachineTest::TearDown();
    }
    const SPRTYPE& sprite(int n) const { return sprites[static_cast<std::size_t>(n)]; }

    std::array<SPRTYPE, kSpriteCount> sprites{};
};

TEST_F(SpriteDataTest, WalkerFramesAre20x28AndFitFieldwalksSlots)
{
    for (int n = 0; n < kWalkerCount; ++n) {
        EXPECT_EQ(sprite(n).sx, kWalkerWidth) << n;
        EXPECT_EQ(sprite(n).sy, kWalkerHeight) << n;
        SPRSLOT slot{};
        EXPECT_EQ(loadSprite(n, slot), "");
    }
}

// Decoded over two different backgrounds, a pixel that comes out the same
// both times is painted; it must be black or one of the sprite colours.
TEST_F(SpriteDataTest, PaintedPixelsAreBlackOrSharedSpriteColours)
{
    std::vector<std::uint8_t> first(kScreenBytes), second(kScreenBytes);
    for (int n = 0; n < kSpriteCount; ++n) {
        const SPRTYPE& s = sprite(n);
        first.assign(kScreenBytes, 0xFE);
        second.assign(kScreenBytes, 0xFF);
        screen = first;
        putCSprite(0, 0, s.img, s.sx, s.sy);
        screen = second;
        putCSprite(0, 0, s.img, s.sx, s.sy);
        int painted = 0;
        bool standsOnBottomRow = false;
        for (int y = 0; y < s.sy; ++y) {
            for (int x = 0; x < s.sx; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * kScreenWidth + x);
                if (first[i] != second[i]) continue;
                ++painted;
                standsOnBottomRow |= y == s.sy - 1;
                EXPECT_TRUE(first[i] == 0 || (first[i] >= 16 && first[i] <= 63))
                    << "sprite " << n << " (" << x << ", " << y << ") colour " << int{first[i]};
            }
        }
        EXPECT_GT(painted, 0) << n;
        if (n < 28 || n == kCaptive) {
            EXPECT_TRUE(standsOnBottomRow) << "figure " << n << " floats";
        }
    }
}

// Every placement of the show, through brawl's putSprite and clip window:
// a sprite that did not fit would silently not be drawn.
TEST_F(SpriteDataTest, BrawlDrawsEachSpriteAtEveryAnchorItIsShownAt)
{
    std::vector<std::uint8_t> field(44800);
    _tx = 0, _ty = 0, _bx = 319, _by = 139;
    auto drawsAt = [&](int n, int x, int y) {
        const SPRTYPE& s = sprite(n);
        field.assign(field.size(), 0xFF);
        screen = field;
        putSprite(static_cast<std::int16_t>(x - s.sx), static_cast<std::int16_t>(y - s.sy), s.img, s.sx, s.sy);
        return std::ranges::any_of(field, [](std::uint8_t b) { return b != 0xFF; });
    };
    for (int fighter = 0; fighter < 4; ++fighter) {
        const int rest = 12 + 4 * fighter;
        for (int k = 0; k < 8; ++k) {
            const auto [x, y] = kHops[static_cast<std::size_t>(fighter)][static_cast<std::size_t>(k)];
            EXPECT_TRUE(drawsAt(rest + k / 2, x, y)) << "attack frame " << k << " of fighter " << fighter + 1;
            EXPECT_TRUE(drawsAt(rest, x, y)) << "return frame " << k << " of fighter " << fighter + 1;
        }
        EXPECT_TRUE(drawsAt(28 + fighter, 100, 90)) << "hit of fighter " << fighter + 1;
    }
    EXPECT_TRUE(drawsAt(kCaptive, 150, 130));
    EXPECT_TRUE(drawsAt(kCaptive, 148, 130));
}

}  // namespace
