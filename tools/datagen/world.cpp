#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "datagen/field_map.h"
#include "datagen/field_tiles.h"
#include "datagen/file_writer.h"
#include "datagen/generators.h"
#include "datagen/palette_plan.h"
#include "datagen/world_map.h"
#include "datagen/world_palette.h"
#include "datagen/world_tiles.h"
#include "demobase/palette.h"
#include "demobase/tiles.h"

namespace datagen {

namespace {

// The readers skip these headers without looking at them: "KAVM", and
// "KAVT" with the number of tiles.
constexpr std::string_view kMapHeader = "KAVM";
static_assert(kMapHeader.size() == kMapHeaderBytes);

static_assert(std::tuple_size_v<Palette8> * 3 == kPaletteBytes);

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
    writeDataFile(dir / "kav.pal", paletteBytes());
    writeDataFile(dir / "kav.map", mapBytes(layWorldMap()));
    writeDataFile(dir / "kav.til", tileBytes(drawWorldTiles()));
}

void writeField(const std::filesystem::path& dir)
{
    writeDataFile(dir / "kav2.map", mapBytes(field::layFieldMap()));
    writeDataFile(dir / "kav2.til", tileBytes(field::drawFieldTiles()));
}

}  // namespace datagen
