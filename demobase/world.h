// The world of tilespin, tileroll and intro: the 50x50 map "kav.map", its 36
// tiles "kav.til" and the palette "kav.pal".
#pragma once

#include "demobase/tiles.h"

inline constexpr const char* kWorldMapFile = "kav.map";
inline constexpr const char* kWorldTileFile = "kav.til";
inline constexpr const char* kWorldPaletteFile = "kav.pal";

// Check the three files, then load map and tile set. A missing or short
// file, or a map naming a tile the set lacks, is reported on stderr and ends
// the program with status 1, before the display or the keyboard is touched.
void requireWorld(WorldMap& map, WorldTileSet& mapData);
