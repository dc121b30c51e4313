#include "demobase/world.h"

#include "demobase/data_files.h"
#include "demobase/palette.h"

void requireWorld(WorldMap& map, WorldTileSet& mapData)
{
    requireFile(kWorldMapFile, mapFileBytes(kWorldSide, kWorldSide));
    requireFile(kWorldTileFile, tileFileBytes(kWorldTileCount));
    requireFile(kWorldPaletteFile, kPaletteBytes);
    loadMap(kWorldMapFile, map);
    loadTileSet(kWorldTileFile, mapData);
    requireTileNumbers(kWorldMapFile, map, kWorldTileCount);
}
