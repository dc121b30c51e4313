#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "datagen/generators.h"
#include "datagen/palette_plan.h"
#include "datagen/world_map.h"
#include "datagen/world_palette.h"
#include "datagen/world_tiles.h"

namespace datagen {

namespace {

// The readers skip these headers without looking at them.
constexpr std::string_view kMapHeader = "KAVM";
constexpr std::string_view kTileHeader = "KAVT36";

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<std::uint8_t> paletteBytes()
{
    Palette8 palette{};
    for (int i = kUiFirst; i <= kUiLast; ++i) {
        palette[static_cast<std::size_t>(i)] = kUiColours[static_cast<std::size_t>(i)];
    }
    fillSpriteColours(palette);
    fillTerrainColours(palette);
    std::vector<std::uint8_t> bytes;
    for (const Rgb8& c : palette) {
        bytes.insert(bytes.end(), {c.r, c.g, c.b});
    }
    return bytes;
}

std::vector<std::uint8_t> mapBytes()
{
    std::vector<std::uint8_t> bytes(kMapHeader.begin(), kMapHeader.end());
    for (const auto& row : layWorldMap()) {
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

std::vector<std::uint8_t> tileBytes()
{
    std::vector<std::uint8_t> bytes(kTileHeader.begin(), kTileHeader.end());
    for (const TilePicture& tile : drawWorldTiles()) {
        bytes.insert(bytes.end(), tile.begin(), tile.end());
    }
    return bytes;
}

}  // namespace

void writeWorld(const std::filesystem::path& dir)
{
    writeFile(dir / "kav.pal", paletteBytes());
    writeFile(dir / "kav.map", mapBytes());
    writeFile(dir / "kav.til", tileBytes());
}

}  // namespace datagen
