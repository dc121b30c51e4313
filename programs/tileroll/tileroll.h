// tileroll: the 50x50 world seen through the turning trapezoid, every screen
// pixel sampled straight from the map and the tile pictures.
#pragma once

#include "demobase/tiles.h"

extern WorldMap map;
extern WorldTileSet mapData;
