#include <cstdint>
#include <vector>

#include "datagen/field_map.h"
#include "datagen/field_tiles.h"
#include "datagen/file_writer.h"
#include "datagen/generators.h"
#include "datagen/palette_file.h"
#include "datagen/palette_plan.h"
#include "datagen/tile_files.h"
#include "datagen/world_map.h"
#include "datagen/world_palette.h"
#include "datagen/world_tiles.h"
#include "demobase/tiles.h"

namespace datagen {

namespace {

Palette8 worldPalette()
{
    Palette8 palette{};
    for (int i = kUiFirst; i <= kUiLast; ++i) {
        palette[static_cast<std::size_t>(i)] = kUiColours[static_cast<std::size_t>(i)];
    }
    fillSpriteColours(palette);
    fillTerrainColours(palette);
    return palette;
}

}  // namespace

void writeWorld(const std::filesystem::path& dir)
{
    writeDataFile(dir / "kav.pal", paletteFile(worldPalette()));
    writeDataFile(dir / "kav.map", mapFile(layWorldMap()));
    writeDataFile(dir / "kav.til", tileFile(drawWorldTiles()));
}

void writeField(const std::filesystem::path& dir)
{
    writeDataFile(dir / "kav2.map", mapFile(field::layFieldMap()));
    writeDataFile(dir / "kav2.til", tileFile(field::drawFieldTiles()));
}

}  // namespace datagen
