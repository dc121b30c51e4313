// Where in the tile set the pixels of a row's sample points lie: point k
// lies in the frame's cell (ssy / 20, ssx / 20), whose tile number `cellTiles`
// holds (16 cells a row), at (ssy % 20) * 20 + ssx % 20 inside that tile's
// picture. The points must lie within 0..319 on both axes.
#pragma once

#include <array>
#include <cstdint>

#include "rotview/trapezoid.h"

inline constexpr std::size_t kCellSide = 16;
using CellTiles = std::array<std::uint8_t, kCellSide * kCellSide>;

// On a CPU that permutes bytes across a whole vector register (AVX-512
// VBMI), 64 points at a time, each cell's tile looked up inside registers;
// elsewhere as placeInTilesPortably.
void placeInTiles(const RowPoints& ssx, const RowPoints& ssy, const CellTiles& cellTiles, RowPlaces& places);

// The way every CPU has: the cells' tiles looked up one point at a time.
void placeInTilesPortably(const RowPoints& ssx, const RowPoints& ssy, const CellTiles& cellTiles, RowPlaces& places);
