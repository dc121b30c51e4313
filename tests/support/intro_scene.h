// A made-up intro scene for the tests of intro's routines: a world whose
// tile pixels name their map column (the coded world), or an open field of
// grass with blocks where a test puts them, and sprites whose every pixel
// names the sprite (kSpriteInk + n), so a drawn pixel tells which sprite
// lies there. The wanderers start inert (all fields 0: never moving, drawn
// off the buffer) until a test places them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "demobase/keyboard.h"
#include "demobase/video.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/coded_world.h"  // before intro.h, whose globals its parameters are named after
#include "support/machine_fixture.h"

#include "intro.h"

namespace intro_scene {

inline constexpr std::uint8_t kSpriteInk = 200;  // above every code of the coded world
inline constexpr std::uint8_t kGrass = 1;
inline constexpr std::uint8_t kOak = 26;

enum Direction : std::int16_t { kDown = 0, kUp = 1, kLeft = 2, kRight = 3 };

class IntroScene : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        for (std::size_t n = 0; n < sprites.size(); ++n) {
            auto& image = sprites[n];
            image.clear();
            for (int row = 0; row < kWalkerHeight; ++row) {
                image.push_back(static_cast<std::uint8_t>(kWalkerWidth));
                image.insert(image.end(), kWalkerWidth, static_cast<std::uint8_t>(kSpriteInk + n));
            }
            sprdata[n] = {kWalkerWidth, kWalkerHeight, image};
        }
        screen = dos::farmalloc(kScreenBytes);
        ASSERT_FALSE(screen.empty());
        chardata = {};
        chardata[0].speed = 2;
        xo = yo = xm = ym = 0;
        for (auto& k : _KS) k = 0;
        for (auto& k : _KE) k = 0;
        _KBHIT = 0;
        makeCodedWorld(map, mapData, CodedAxis::Column);
    }
    void TearDown() override
    {
        dos::farfree(screen);
        screen = {};
        sprdata = {};
        MachineTest::TearDown();
    }

    static void openField()
    {
        for (auto& row : map) row.fill(kGrass);
    }
    static void block(int column, int row) { map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = kOak; }

    // The user's character on view tile (column, row), standing, facing `sprnum`.
    static void placeUser(std::uint16_t column, std::uint16_t row, std::int16_t sprnum = 0)
    {
        CHARTYPE& c = chardata[0];
        c.btx = c.atx = column;
        c.bty = c.aty = row;
        c.sprnum = sprnum;
    }

    // Wanderer i standing on map tile (column, row) at a step boundary.
    static CHARTYPE& placeWanderer(int i, std::uint16_t column, std::uint16_t row, std::int16_t dir,
                                   std::int16_t dist = 5, std::int16_t speed = 2)
    {
        CHARTYPE& c = chardata[static_cast<std::size_t>(i)];
        c = {};
        c.speed = speed;
        c.btx = c.atx = column;
        c.bty = c.aty = row;
        c.ms = 20;
        c.dir = dir;
        c.dist = dist;
        c.sprnum = static_cast<std::int16_t>(3 * dir);
        return c;
    }

    static std::uint8_t buffer(int x, int y) { return screen[static_cast<std::size_t>(y * kScreenWidth + x)]; }
    static std::uint8_t shown(int x, int y)
    {
        return dos::videoMemory()[static_cast<std::size_t>(y * kScreenWidth + x)];
    }
    static std::uint64_t retraces() { return platform::state().monitor.frame; }

    inline static std::array<std::vector<std::uint8_t>, kWalkingSprites> sprites;
};

}  // namespace intro_scene
