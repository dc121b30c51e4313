#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "datagen/field_map.h"
#include "datagen/field_tiles.h"
#include "datagen/generators.h"
#include "datagen/palette_plan.h"
#include "datagen/world_map.h"
#include "datagen/world_palette.h"
#include "datagen/world_tiles.h"
#include "demobase/tiles.h"

namespace datagen {

namespace {

// The readers skip these headers without looking at them: "KAVM", and
// "KAVT" with the number of tiles.
constexpr std::string_view kMapHeader = "KAVM";
static_assert(kMapHeader.size() == kMapHeaderBytes);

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

template <std::size_t Columns, std::size_t Rows>
std::vector<std::uint8_t> mapBytes(const TileMap<Columns, Rows>& map)
{
    std::vector<std::uint8_t> bytes(kMapHeader.begin(), kMapHeader.end());
    for (const auto& row : map) {
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

template <std::size_t Tiles>
std::vector<std::uint8_t> tileBytes(const std::array<TilePicture, Tiles>& tiles)
{
    const std::string header = "KAVT" + std::to_string(Tiles);
    if (header.size() != kTileHeaderBytes) {
        throw std::logic_error("the tile header '" + header + "' is not 6 bytes");
    }
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    for (const TilePicture& tile : tiles) {
        bytes.insert(bytes.end(), tile.begin(), tile.end());
    }
    return bytes;
}

}  // namespace

void writeWorld(const std::filesystem::path& dir)
{
    writeFile(dir / "kav.pal", paletteBytes());
    writeFile(dir / "kav.map", mapBytes(layWorldMap()));
    writeFile(dir / "kav.til", tileBytes(drawWorldTiles()));
}

void writeField(const std::filesystem::path& dir)
{
    writeFile(dir / "kav2.map", mapBytes(field::layFieldMap()));
    writeFile(dir / "kav2.til", tileBytes(field::drawFieldTiles()));
}

}  // namespace datagen
