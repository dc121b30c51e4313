#include "support/snapshot.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t kWidth = 320;
constexpr std::size_t kHeight = 200;
constexpr std::size_t kRowBytes = kWidth * 3;

std::uint32_t big32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

}  // namespace

std::vector<std::uint8_t> readSnapshot(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::uint8_t> packed;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = big32(png, at);
        if (at + 12 + length > png.size()) return {};
        const auto type = png.begin() + static_cast<std::ptrdiff_t>(at + 4);
        if (std::equal(type, type + 4, "IDAT")) packed.insert(packed.end(), type + 4, type + 4 + static_cast<std::ptrdiff_t>(length));
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw(kHeight * (kRowBytes + 1));
    auto size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        size != raw.size())
        return {};
    std::vector<std::uint8_t> rgb;
    rgb.reserve(kHeight * kRowBytes);
    for (std::size_t y = 0; y < kHeight; ++y) {
        const auto row = raw.begin() + static_cast<std::ptrdiff_t>(y * (kRowBytes + 1));
        if (*row != 0) return {};  // a filtered row: not one of ours
        rgb.insert(rgb.end(), row + 1, row + 1 + static_cast<std::ptrdiff_t>(kRowBytes));
    }
    return rgb;
}

std::array<std::uint8_t, 3> rgbOfIndexZero()
{
    std::ifstream pal(std::filesystem::path(DEMO_DATA_DIR) / "kav.pal", std::ios::binary);
    std::array<std::uint8_t, 3> rgb{};
    for (auto& c : rgb) {
        const auto v = static_cast<std::uint8_t>(pal.get() >> 2);
        c = static_cast<std::uint8_t>(v << 2 | v >> 4);
    }
    return rgb;
}
