#include "support/snapshot.h"

#include "platform/png.h"

std::vector<std::uint8_t> readSnapshot(const std::filesystem::path& path)
{
    platform::RgbPicture picture = platform::readPng(path.string());
    if (picture.width != 320 || picture.height != 200) return {};
    return std::move(picture.rgb);
}
