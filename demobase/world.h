// The world of tilespin, tileroll and intro: the 50x50 map "kav.map", its 36
// tiles "kav.til" and the palette "kav.pal".
#pragma once

#include <array>

#include "demobase/data_files.h"
#include "demobase/palette.h"
#include "demobase/tiles.h"

// Check a map file, its tile file and the palette file, then load the map and
// the tile set. A missing or short file, or a map naming a tile the set
// lacks, is reported on stderr and ends the program with
// startupFailureStatus, before the display or the keyboard is touched.
template <std::size_t Columns, std::size_t Rows, std::size_t Tiles>
void requireTileWorld(const char* mapFile, TileMap<Columns, Rows>& map, const char* tileFile,
                      std::array<TilePicture, Tiles>& mapData, const char* paletteFile)
{
    requireFile(mapFile, mapFileBytes(Columns, Rows));
    requireFile(tileFile, tileFileBytes(Tiles));
    requireFile(paletteFile, kPaletteBytes);
    loadMap(mapFile, map);
    loadTileSet(tileFile, mapData);
    requireTileNumbers(mapFile, map, Tiles);
}

inline constexpr const char* kWorldMapFile = "kav.map";
inline constexpr const char* kWorldTileFile = "kav.til";
inline constexpr const char* kWorldPaletteFile = "kav.pal";

// requireTileWorld for the world's three files.
void requireWorld(WorldMap& map, WorldTileSet& mapData);
