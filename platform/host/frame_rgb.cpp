// The frame as RGB bytes, for snapshots and screenshots, whatever writes them.
#include "platform/png.h"

namespace platform {

std::vector<std::uint8_t> frameToRgb(const DisplayFrame& frame)
{
    return {frame.rgb.begin(), frame.rgb.end()};
}

std::vector<std::uint8_t> screenshotRgb(const DisplayFrame& frame)
{
    const std::vector<std::uint8_t> small = frameToRgb(frame);
    std::vector<std::uint8_t> big(static_cast<std::size_t>(kScreenshotWidth) * kScreenshotHeight * 3);
    std::size_t out = 0;
    for (int y = 0; y < kScreenshotHeight; ++y) {
        const std::size_t row = static_cast<std::size_t>(y / 6) * 320;
        for (int x = 0; x < kScreenshotWidth; ++x) {
            const std::size_t in = (row + static_cast<std::size_t>(x / 5)) * 3;
            big[out++] = small[in];
            big[out++] = small[in + 1];
            big[out++] = small[in + 2];
        }
    }
    return big;
}

}  // namespace platform
