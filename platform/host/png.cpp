#include "platform/png.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <memory>

namespace platform {

namespace {

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], std::span<const std::uint8_t> data)
{
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const auto crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    putBig32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb)
{
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (rgb.size() != w * h * 3) return false;
    std::vector<std::uint8_t> raw;
    raw.reserve(h * (w * 3 + 1));
    for (std::size_t y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rgb.begin() + static_cast<std::ptrdiff_t>(y * w * 3),
                   rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * w * 3));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBig32(header, static_cast<std::uint32_t>(width));
    putBig32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    return std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
}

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
