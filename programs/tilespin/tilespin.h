// tilespin: the 50x50 world drawn as a grid of whole tiles into `screen` at
// the view's exact pixel offset, then seen through the turning trapezoid
// sampled from that buffer, so the view glides pixel by pixel.
#pragma once

#include "demobase/tiles.h"

extern WorldMap map;
extern WorldTileSet mapData;

// 15x9 tiles with the top-left corner at buffer pixel (20 - xm, 20 - ym):
// map pixel (20*xo + xm, 20*yo + ym) lands on buffer pixel (20, 20). Buffer
// pixels outside the grid keep what an earlier frame drew there.
void drawTileGrid();
// The trapezoid sampled from the buffer through the rotation by `angle`,
// into video memory.
void drawTrapezoid(std::int16_t angle);
