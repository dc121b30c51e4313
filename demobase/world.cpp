#include "demobase/world.h"

void requireWorld(WorldMap& map, WorldTileSet& mapData)
{
    requireTileWorld(kWorldMapFile, map, kWorldTileFile, mapData, kWorldPaletteFile);
}
