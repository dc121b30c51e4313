#include "platform/window_scale.h"

#include <algorithm>

namespace platform {

namespace {
inline constexpr int kDefaultLargestScale = 3;
}

WindowScale windowScale(std::optional<int> requested, int usableWidth, int usableHeight)
{
    const int wanted = requested.value_or(kDefaultLargestScale);
    if (usableWidth <= 0 || usableHeight <= 0) return {wanted, false};
    const int fits = std::max(1, std::min(usableWidth / 320, (usableHeight - kWindowFrameAllowance) / 240));
    if (wanted <= fits) return {wanted, false};
    return {fits, requested.has_value()};
}

}  // namespace platform
