#include "datagen/tile_files.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace datagen {

namespace {

constexpr std::string_view kMapHeader = "KAVM";
static_assert(kMapHeader.size() == kMapHeaderBytes);

}  // namespace

std::vector<std::uint8_t> mapFile(std::span<const std::uint8_t> cells)
{
    std::vector<std::uint8_t> bytes(kMapHeaderBytes + cells.size());
    std::copy(kMapHeader.begin(), kMapHeader.end(), bytes.begin());
    std::copy(cells.begin(), cells.end(), bytes.begin() + kMapHeaderBytes);
    return bytes;
}

std::vector<std::uint8_t> tileFile(std::span<const TilePicture> tiles)
{
    const std::string header = "KAVT" + std::to_string(tiles.size());
    if (header.size() != kTileHeaderBytes)
        throw std::invalid_argument("the tile header '" + header + "' is not 6 bytes");
    std::vector<std::uint8_t> bytes(tileFileBytes(tiles.size()));
    std::copy(header.begin(), header.end(), bytes.begin());
    auto at = bytes.begin() + kTileHeaderBytes;
    for (const TilePicture& tile : tiles) at = std::copy(tile.begin(), tile.end(), at);
    return bytes;
}

}  // namespace datagen
