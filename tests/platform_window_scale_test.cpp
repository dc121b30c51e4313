// The window's first size: the scale asked for, or the largest that fits
// the desktop up to 3, never larger than the desktop's usable area; and
// where the screen goes in the window, at 4:3 or with square pixels.
#include <gtest/gtest.h>

#include "platform/window_scale.h"

namespace {

TEST(WindowScale, FitsTheUsableArea)
{
    struct Case {
        std::optional<int> requested;
        int width, height;
        int scale;
        bool clamped;
    } cases[] = {
        {std::nullopt, 1920, 1050, 3, false},  // a 1080-line desktop with a panel
        {std::nullopt, 1366, 728, 2, false},   // 720 lines minus the frame allowance fit 2
        {std::nullopt, 3840, 2100, 3, false},  // the default stops at 3
        {std::nullopt, 300, 200, 1, false},    // smaller than one multiple: still 1
        {5, 1920, 1050, 4, true},              // 1200 lines would overflow
        {6, 1920, 1050, 4, true},
        {4, 1920, 1050, 4, false},
        {8, 3840, 2100, 8, false},
        {2, 0, 0, 2, false},                   // desktop unknown: as asked
        {std::nullopt, 0, 0, 3, false},
    };
    for (const auto& c : cases) {
        const auto fit = platform::windowScale(c.requested, c.width, c.height, platform::Aspect::Crt);
        EXPECT_EQ(fit.scale, c.scale) << c.requested.value_or(0) << " on " << c.width << "x" << c.height;
        EXPECT_EQ(fit.clamped, c.clamped) << c.requested.value_or(0) << " on " << c.width << "x" << c.height;
    }
}

TEST(WindowScale, SquarePixelsFitMultiplesOf320x200)
{
    const auto square = [](std::optional<int> requested, int width, int height) {
        return platform::windowScale(requested, width, height, platform::Aspect::Square);
    };
    EXPECT_EQ(square(5, 1920, 1050).scale, 5);  // 1000 lines fit where 4:3's 1200 do not
    EXPECT_FALSE(square(5, 1920, 1050).clamped);
    EXPECT_EQ(square(6, 1920, 1050).scale, 5);
    EXPECT_TRUE(square(6, 1920, 1050).clamped);
    EXPECT_EQ(square(std::nullopt, 1366, 728).scale, 3);
}

TEST(ScreenRect, CentredAtItsAspectOrAWholeMultiple)
{
    using platform::Aspect;
    struct Case {
        int width, height;
        Aspect aspect;
        bool integer;
        platform::ScreenRect rect;
    } cases[] = {
        {1280, 960, Aspect::Crt, false, {0, 0, 1280, 960}},
        {1920, 1080, Aspect::Crt, false, {240, 0, 1440, 1080}},    // bars beside
        {1280, 1200, Aspect::Crt, false, {0, 120, 1280, 960}},     // bars above and below
        {1920, 1080, Aspect::Square, false, {96, 0, 1728, 1080}},
        {1280, 800, Aspect::Square, false, {0, 0, 1280, 800}},
        {1000, 700, Aspect::Crt, true, {180, 110, 640, 480}},
        {1000, 700, Aspect::Square, true, {20, 50, 960, 600}},
        {200, 100, Aspect::Square, true, {-60, -50, 320, 200}},    // never below one multiple
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::screenRect(c.width, c.height, c.aspect, c.integer), c.rect)
            << c.width << "x" << c.height << (c.aspect == Aspect::Crt ? " 4:3" : " square")
            << (c.integer ? " integer" : "");
}

}  // namespace
