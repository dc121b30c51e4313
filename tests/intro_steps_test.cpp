// intro's frame steps: the standing frame, the walk across the still view
// and the walk under a scrolling view; which sprite is drawn where, the
// wanderers moving on meanwhile, and how many retraces a walking step takes
// on each speed profile (machine time, so the figures are exact).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "demobase/world.h"
#include "support/speed_profiles.h"
#include "platform/vga_timing.h"
#include "support/intro_scene.h"

namespace {

using namespace intro_scene;

using FrameSteps = IntroScene;

constexpr std::int16_t kFacingLeft = 6;

TEST_F(FrameSteps, StandingFrameIsUnpacedAndLeavesTheUserOnItsOwnTile)
{
    placeUser(5, 4, kFacingLeft);
    chardata[0].atx = 6;  // the tile the last step left
    const std::uint64_t start = platform::nowNs();
    stopAndMake();
    stopAndMake();
    EXPECT_LT(platform::nowNs() - start, platform::frameStartNs(1)) << "two frames within one refresh: no retrace wait";
    EXPECT_EQ(chardata[0].atx, 5);
    EXPECT_EQ(chardata[0].aty, 4);
    EXPECT_EQ(shown(100, 70), kSpriteInk + kFacingLeft) << "the standing frame at (20 btx, 20 bty - 10)";
    EXPECT_NE(shown(99, 70), kSpriteInk + kFacingLeft);
    EXPECT_EQ(shown(100, 69), codeOf(100)) << "the map above it";
}

TEST_F(FrameSteps, WalkingLeftAlternatesTheTwoWalkingFramesFromTileToTile)
{
    placeUser(5, 4, kFacingLeft);
    const struct {
        std::uint16_t btx, atx;
        int lastX;  // the last frame is drawn 19 pixels from the tile left
        std::uint8_t sprite;
    } steps[] = {{4, 5, 81, 8}, {3, 4, 61, 7}, {2, 3, 41, 8}};
    for (const auto& s : steps) {
        moveAndMake(-1, 0);
        EXPECT_EQ(chardata[0].btx, s.btx);
        EXPECT_EQ(chardata[0].atx, s.atx) << "the tile left is still taken";
        EXPECT_EQ(shown(s.lastX, 70), kSpriteInk + s.sprite) << "step to " << s.btx;
        EXPECT_NE(shown(s.lastX - 1, 70), kSpriteInk + s.sprite) << "step to " << s.btx;
    }
    EXPECT_EQ(xo, 0) << "the view does not move";
}

TEST_F(FrameSteps, ScrollingMovesTheViewOneTileUnderTheStandingPlace)
{
    const struct {
        std::int8_t dx, dy;
        CodedAxis axis;
        std::int16_t xo, yo;      // before
        std::int16_t xoAfter, yoAfter;
        int mapPixel;             // shown at window pixel (20, 20) afterwards
    } cases[] = {
        {1, 0, CodedAxis::Column, 17, 0, 18, 0, 380},
        {-1, 0, CodedAxis::Column, 17, 0, 16, 0, 340},
        {0, 1, CodedAxis::Row, 17, 0, 17, 1, 40},
        {0, -1, CodedAxis::Row, 17, 5, 17, 4, 100},
    };
    for (const auto& k : cases) {
        makeCodedWorld(map, mapData, k.axis);
        xo = k.xo;
        yo = k.yo;
        placeUser(8, 3, 9);
        chardata[0].substatue = 0;
        scrollAndMake(k.dx, k.dy);
        EXPECT_EQ(xo, k.xoAfter);
        EXPECT_EQ(yo, k.yoAfter);
        EXPECT_EQ(xm, 0);
        EXPECT_EQ(ym, 0);
        EXPECT_EQ(chardata[0].btx, 8) << "the character keeps its place on the screen";
        EXPECT_EQ(chardata[0].bty, 3);
        EXPECT_EQ(shown(20, 20), codeOf(k.mapPixel)) << int{k.dx} << "," << int{k.dy};
        EXPECT_EQ(shown(160, 50), kSpriteInk + 9 + 1 + 1) << "a walking frame at (20 btx, 20 bty - 10)";
    }
}

TEST_F(FrameSteps, WanderersMoveOnDuringEveryFrameOfAWalkingStep)
{
    placeUser(5, 4, 9);
    CHARTYPE& slow = placeWanderer(1, 30, 10, kRight, 5, 1);
    slow.ms = 0;
    slow.atx = 31;
    CHARTYPE& fast = placeWanderer(2, 30, 12, kRight, 5, 2);
    fast.ms = 0;
    fast.atx = 31;
    moveAndMake(1, 0);
    EXPECT_EQ(slow.ms, 10);
    EXPECT_EQ(fast.ms, 20);
    scrollAndMake(1, 0);
    EXPECT_EQ(slow.ms, 20);
    EXPECT_EQ(fast.ms, 18) << "a boundary frame, then nine frames of 2 pixels";
}

// A step's length while walking on, in refresh periods: the time between
// the ends of two steps in a row, with the real data files (each frame 135
// tiles, 16 sprites and 44 800 bytes to video memory).
int retracesPerStep(platform::SpeedName speed)
{
    platform::bootMachine(platform::speedProfile(speed));
    initialize();
    moveAndMake(1, 0);
    const std::uint64_t start = platform::nowNs();
    moveAndMake(1, 0);
    const double periods = static_cast<double>(platform::nowNs() - start) / static_cast<double>(platform::frameStartNs(1));
    return static_cast<int>(std::lround(periods));
}

class WalkingPace : public IntroScene {
protected:
    void SetUp() override
    {
        IntroScene::SetUp();
        copyDataFiles(scratch, {kWorldMapFile, kWorldTileFile, kWorldPaletteFile, "HANGUL.FNT", "ENGLISH.FNT"});
        std::vector<std::string> spriteFiles;
        for (int n = 0; n < kWalkingSprites; ++n) spriteFiles.push_back("ccspr" + std::to_string(n) + ".kav");
        copyDataFiles(scratch, spriteFiles);
    }
};

TEST_F(WalkingPace, AStepTakesTenRetracesOnTheDefault486)
{
    std::map<std::string, int, std::less<>> retraces;
    for (const auto& [name, speed] : speedProfiles()) {
        dos::farfree(screen);
        const int step = retracesPerStep(speed);
        retraces.emplace(name, step);
        RecordProperty("retraces_per_step_" + std::string(name), step);
    }
    EXPECT_EQ(retraces.at("486"), 10) << "every frame is drawn within one refresh period";
    EXPECT_EQ(retraces.at("unlimited"), 10) << "the retrace still paces the walk";
    EXPECT_GT(retraces.at("486isa"), 10) << "44 800 bytes over the ISA bus take longer than a refresh";
    EXPECT_GE(retraces.at("386"), retraces.at("486isa"));
}

}  // namespace
