// intro's wanderers: the step boundary and the tile ahead, blocked
// wanderers and their attempts, contested tiles, the map's edges and the
// user's tiles, the frames per step, the walking frame's parity, and where
// a wanderer is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "support/intro_scene.h"

namespace {

using namespace intro_scene;

class Wanderers : public IntroScene {
protected:
    struct Draw {
        std::int16_t dir, dist;
    };
    // The directions and attempt counts drawn after srand(seed), in order; the
    // generator is left seeded with `seed` again.
    static std::vector<Draw> drawsAfter(unsigned seed, int count)
    {
        dos::srand(seed);
        std::vector<Draw> draws;
        for (int k = 0; k < count; ++k) {
            const int dir = dos::rand() * 4 / 32768;
            const int dist = dos::rand() * 10 / 32768 + 1;
            draws.push_back({static_cast<std::int16_t>(dir), static_cast<std::int16_t>(dist)});
        }
        dos::srand(seed);
        return draws;
    }
};

TEST_F(Wanderers, BoundaryCommitsTheStepAndStartsTheNextIntoAFreeTile)
{
    openField();
    CHARTYPE& c = placeWanderer(1, 10, 10, kRight, 3);
    c.atx = 11;  // the step that just ended went right
    c.substatue = 4;
    charstation();
    EXPECT_EQ(c.btx, 11);
    EXPECT_EQ(c.atx, 12) << "the next step's destination";
    EXPECT_EQ(c.ms, 0) << "not advanced in the boundary frame";
    EXPECT_EQ(c.dist, 2);
    EXPECT_EQ(c.substatue, 5);
    EXPECT_EQ(c.sprnum, 3 * kRight + 1 + 1);
    charstation();
    EXPECT_EQ(c.ms, 2);
}

TEST_F(Wanderers, BlockedWandererRetriesEveryFrameAndRedrawsAfterDistPlusOneAttempts)
{
    openField();
    for (auto [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) block(20 + dc, 20 + dr);
    CHARTYPE& c = placeWanderer(1, 20, 20, kUp, 3);
    c.sprnum = 5;
    const auto draws = drawsAfter(77, 2);
    // dist 3: this direction serves three more attempts; the fourth draws
    // anew, and a direction drawn with dist d serves d + 1 attempts.
    std::int16_t dir = kUp;
    std::int16_t dist = 3;
    for (const Draw& next : draws) {
        for (int attempt = 0; attempt < dist; ++attempt) {
            charstation();
            ASSERT_EQ(c.dir, dir);
            ASSERT_EQ(c.dist, dist - 1 - attempt);
            ASSERT_EQ(c.ms, 20) << "still at a boundary";
        }
        charstation();
        EXPECT_EQ(c.dir, next.dir);
        EXPECT_EQ(c.dist, next.dist);
        dir = next.dir;
        dist = next.dist;
    }
    EXPECT_EQ(c.btx, 20);
    EXPECT_EQ(c.bty, 20);
    EXPECT_EQ(c.sprnum, 5) << "it keeps showing the frame it had";
    EXPECT_EQ(c.substatue, 0);
}

TEST_F(Wanderers, LowerNumberedWandererWinsAContestedTile)
{
    const struct {
        int leftOne, rightOne;  // the wanderer east-bound from column 10, the one west-bound from 12
        int winner;
    } cases[] = {{1, 2, 1}, {2, 1, 1}, {3, 9, 3}, {9, 3, 3}};
    openField();
    for (const auto& k : cases) {
        chardata = {};
        placeWanderer(k.leftOne, 10, 10, kRight);
        placeWanderer(k.rightOne, 12, 10, kLeft);
        charstation();
        const int loser = k.winner == k.leftOne ? k.rightOne : k.leftOne;
        EXPECT_EQ(chardata[static_cast<std::size_t>(k.winner)].ms, 0) << k.leftOne << " vs " << k.rightOne;
        EXPECT_EQ(chardata[static_cast<std::size_t>(loser)].ms, 20) << k.leftOne << " vs " << k.rightOne;
        EXPECT_EQ(wandererOn(11, 10), k.winner);
    }
}

TEST_F(Wanderers, EdgesOfTheAreaAreTestedBeforeTheMap)
{
    // Row 0, column 0 and anything past 49 are outside; the tile ahead's map
    // value must not even be read there, so these cells hold grass.
    const struct {
        std::uint16_t column, row;
        std::int16_t dir;
        bool moves;
    } cases[] = {
        {5, 1, kUp, false},    {1, 5, kLeft, false},  {5, 49, kDown, false}, {49, 5, kRight, false},
        {5, 2, kUp, true},     {2, 5, kLeft, true},   {5, 48, kDown, true},  {48, 5, kRight, true},
    };
    openField();
    for (const auto& k : cases) {
        chardata = {};
        const CHARTYPE& c = placeWanderer(1, k.column, k.row, k.dir);
        charstation();
        EXPECT_EQ(c.ms == 0, k.moves) << k.column << "," << k.row << " dir " << k.dir;
    }
}

TEST_F(Wanderers, NeverStepOntoEitherTileOfTheUsersCharacter)
{
    openField();
    xo = 10;
    yo = 5;
    placeUser(6, 4);  // map tile (16, 9), mid-step from (15, 9)
    chardata[0].atx = 5;
    const struct {
        std::uint16_t column, row;
        std::int16_t dir;
    } cases[] = {{16, 10, kUp}, {17, 9, kLeft}, {15, 8, kDown}, {14, 9, kRight}};
    for (const auto& k : cases) {
        const CHARTYPE& c = placeWanderer(1, k.column, k.row, k.dir);
        charstation();
        EXPECT_EQ(c.ms, 20) << "from " << k.column << "," << k.row;
    }
    EXPECT_EQ(placechk(15, 9), 1);
    EXPECT_EQ(placechk2(15, 9), 0) << "placechk2 counts the wanderers only";
}

TEST_F(Wanderers, MapValuesOneToThreeAreWalkable)
{
    const struct {
        std::uint8_t tile;
        bool moves;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {kOak, false}};
    for (const auto& k : cases) {
        openField();
        map[10][11] = k.tile;
        chardata = {};
        const CHARTYPE& c = placeWanderer(1, 10, 10, kRight);
        charstation();
        EXPECT_EQ(c.ms == 0, k.moves) << "tile " << int{k.tile};
    }
}

TEST_F(Wanderers, AStepShowsElevenFramesAtSpeedTwoAndTwentyOneAtSpeedOne)
{
    openField();
    for (std::int16_t speed : {std::int16_t{2}, std::int16_t{1}}) {
        chardata = {};
        const CHARTYPE& c = placeWanderer(1, 10, 10, kRight, 9, speed);
        int frames = 0;
        do {
            charstation();
            ++frames;
        } while (c.ms != 20);
        charstation();  // the next boundary: the step is done
        EXPECT_EQ(frames, speed == 2 ? 11 : 21);
        EXPECT_EQ(c.btx, 11);
    }
}

TEST_F(Wanderers, WalkingFrameFollowsTheParityOfTheSignedStepCount)
{
    const struct {
        std::int16_t before;
        std::int16_t after;
        std::int16_t frame;  // sprnum - 3 * dir
    } cases[] = {{4, 5, 2}, {5, 6, 1}, {32767, -32768, 1}, {-2, -1, 0}, {-1, 0, 1}};
    openField();
    for (const auto& k : cases) {
        chardata = {};
        CHARTYPE& c = placeWanderer(1, 10, 10, kDown);
        c.substatue = k.before;
        charstation();
        EXPECT_EQ(c.substatue, k.after);
        EXPECT_EQ(c.sprnum, 3 * kDown + k.frame) << "after " << k.before;
    }
}

TEST_F(Wanderers, DrawnAtTheirTileRelativeToTheViewPlusTheDistanceTravelled)
{
    openField();
    xo = 3;
    yo = 2;
    xm = 4;
    ym = 6;
    CHARTYPE& c = placeWanderer(1, 10, 10, kLeft);  // x 20*7 - 4 - 6 = 130, y 20*8 - 6 - 10 = 144
    c.sprnum = 7;
    c.ms = 6;
    c.atx = 9;
    drawTileView(map, mapData);
    charstation();
    const std::uint8_t ink = kSpriteInk + 7;
    EXPECT_EQ(buffer(130, 144), ink);
    EXPECT_NE(buffer(129, 144), ink);
    EXPECT_EQ(buffer(149, 171), ink);
    EXPECT_NE(buffer(150, 144), ink);
    EXPECT_NE(buffer(130, 172), ink);
    EXPECT_EQ(c.ms, 8);
}

TEST_F(Wanderers, OffTheBufferTheyAreNotDrawnButKeepMoving)
{
    // The phantom first step: drawn relative to tile (0, 0), 340 pixels left
    // of the buffer with the view at column 17.
    openField();
    xo = 17;
    CHARTYPE& c = chardata[1];
    c.speed = 2;
    c.atx = 8;
    c.aty = 8;
    c.ms = 16;
    dos::farmemset(screen, 0);
    charstation();
    charstation();
    EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(c.ms, 20);
    charstation();
    EXPECT_EQ(c.btx, 8);
    EXPECT_EQ(c.bty, 8);
}

// Many frames on a field with scattered trees: every wanderer keeps to rows
// and columns 1..49, off the user's tile, and no two take one tile.
TEST_F(Wanderers, LongWalksKeepEveryRule)
{
    for (std::size_t r = 0; r < kWorldSide; ++r)
        for (std::size_t c = 0; c < kWorldSide; ++c) map[r][c] = (r * 7 + c * 3) % 11 == 0 ? kOak : kGrass;
    xo = 17;
    placeUser(8, 3);
    for (int i = 1; i < kCharacters; ++i) {
        chardata[static_cast<std::size_t>(i)].speed = static_cast<std::int16_t>(1 + i % 2);
        chardata[static_cast<std::size_t>(i)].atx = static_cast<std::uint16_t>(i + 7);
        chardata[static_cast<std::size_t>(i)].aty = 8;
        chardata[static_cast<std::size_t>(i)].ms = 16;
    }
    dos::srand(1994);
    for (int frame = 0; frame < 20000; ++frame) {
        charstation();
        if (frame < 30) continue;  // the phantom steps
        std::set<std::pair<int, int>> taken;
        for (int i = 1; i < kCharacters; ++i) {
            const CHARTYPE& c = chardata[static_cast<std::size_t>(i)];
            for (int v : {c.btx, c.atx, c.bty, c.aty}) ASSERT_TRUE(v >= 1 && v <= 49) << "wanderer " << i;
            ASSERT_FALSE(c.btx == 25 && c.bty == 3) << "wanderer " << i << " on the user's tile";
            ASSERT_FALSE(c.atx == 25 && c.aty == 3) << "wanderer " << i << " heading onto the user's tile";
            ASSERT_TRUE(taken.insert({c.btx, c.bty}).second) << "frame " << frame;
            if (c.ms != 20) {
                ASSERT_TRUE(taken.insert({c.atx, c.aty}).second) << "frame " << frame;
            }
        }
    }
}

}  // namespace
