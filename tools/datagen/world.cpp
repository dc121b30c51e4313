#include <cstdint>
#include <vector>

#include "datagen/art_sources.h"
#include "datagen/field_map.h"
#include "datagen/field_tiles.h"
#include "datagen/file_writer.h"
#include "datagen/generators.h"
#include "datagen/palette_file.h"
#include "datagen/palette_text.h"
#include "datagen/tile_files.h"
#include "datagen/world_map.h"
#include "datagen/world_tiles.h"
#include "demobase/tiles.h"

namespace datagen {

void writeWorld(const std::filesystem::path& dir)
{
    writeDataFile(dir / "kav.pal", paletteFile(paletteArt("kav")));
    writeDataFile(dir / "kav.map", mapFile(layWorldMap(artDirectory() / "maps" / "kav.txt")));
    writeDataFile(dir / "kav.til", tileFile(drawWorldTiles()));
}

void writeField(const std::filesystem::path& dir)
{
    writeDataFile(dir / "kav2.map", mapFile(field::layFieldMap(artDirectory() / "maps" / "kav2.txt")));
    writeDataFile(dir / "kav2.til", tileFile(field::drawFieldTiles()));
}

}  // namespace datagen
