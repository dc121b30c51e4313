// The window's first size: the scale asked for, or the largest that fits
// the desktop up to 3, never larger than the desktop's usable area.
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
        const auto fit = platform::windowScale(c.requested, c.width, c.height);
        EXPECT_EQ(fit.scale, c.scale) << c.requested.value_or(0) << " on " << c.width << "x" << c.height;
        EXPECT_EQ(fit.clamped, c.clamped) << c.requested.value_or(0) << " on " << c.width << "x" << c.height;
    }
}

}  // namespace
