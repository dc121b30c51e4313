#include "platform/window_scale.h"

#include <algorithm>

namespace platform {

namespace {
inline constexpr int kDefaultLargestScale = 3;
}

WindowScale windowScale(std::optional<int> requested, int usableWidth, int usableHeight, Aspect aspect)
{
    const int wanted = requested.value_or(kDefaultLargestScale);
    if (usableWidth <= 0 || usableHeight <= 0) return {wanted, false};
    const int fits = std::max(1, std::min(usableWidth / kScreenWidth,
                                          (usableHeight - kWindowFrameAllowance) / screenHeight(aspect)));
    if (wanted <= fits) return {wanted, false};
    return {fits, requested.has_value()};
}

ScreenRect screenRect(int outputWidth, int outputHeight, Aspect aspect, bool integerScale)
{
    const int unitHeight = screenHeight(aspect);
    int w = outputWidth;
    int h = outputWidth * unitHeight / kScreenWidth;
    if (h > outputHeight) {
        h = outputHeight;
        w = outputHeight * kScreenWidth / unitHeight;
    }
    if (integerScale) {
        const int n = std::max(1, std::min(outputWidth / kScreenWidth, outputHeight / unitHeight));
        w = kScreenWidth * n;
        h = unitHeight * n;
    }
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

}  // namespace platform
