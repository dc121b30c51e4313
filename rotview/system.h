// What initialize and closeSystem of both rotating views share.
#pragma once

#include "demobase/tiles.h"

// Check the three world files ("kav.map", "kav.til", "kav.pal"), build the
// tables and load map and tile set. A missing or short file, or a map naming
// a tile the set lacks, is reported on stderr and ends the program before
// the display or the keyboard is touched.
void loadWorld(WorldMap& map, WorldTileSet& mapData);

// Graphics mode, the world's palette, the keyboard driver.
void openView();

// The keyboard back to the BIOS, the display back to text mode.
void closeView();
