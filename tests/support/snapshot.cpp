#include "support/snapshot.h"

#include <fstream>

#include "platform/png.h"

std::vector<std::uint8_t> readSnapshot(const std::filesystem::path& path)
{
    platform::RgbPicture picture = platform::readPng(path.string());
    if (picture.width != 320 || picture.height != 200) return {};
    return std::move(picture.rgb);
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
