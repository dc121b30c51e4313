// The frame as RGB bytes, for snapshots and screenshots, whatever writes them.
#include "platform/png.h"

namespace platform {

std::vector<std::uint8_t> frameToRgb(const DisplayFrame& frame)
{
    const std::span<const std::uint8_t> pixels = frame.pixels();
    return {pixels.begin(), pixels.end()};
}

std::vector<std::uint8_t> screenshotRgb(const DisplayFrame& frame)
{
    const std::span<const std::uint8_t> small = frame.pixels();
    std::vector<std::uint8_t> big(static_cast<std::size_t>(kScreenshotWidth) * kScreenshotHeight * 3);
    std::size_t out = 0;
    for (int y = 0; y < kScreenshotHeight; ++y) {
        const auto row = static_cast<std::size_t>(y * frame.height / kScreenshotHeight * frame.width);
        for (int x = 0; x < kScreenshotWidth; ++x) {
            const std::size_t in = (row + static_cast<std::size_t>(x * frame.width / kScreenshotWidth)) * 3;
            big[out++] = small[in];
            big[out++] = small[in + 1];
            big[out++] = small[in + 2];
        }
    }
    return big;
}

}  // namespace platform
