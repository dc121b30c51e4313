#include <array>
#include <span>

#include "byte_lookup.h"
#include "rotview/steering.h"
#include "rotview/trapezoid.h"
#include "tileroll.h"

namespace {

// The rotation centre sits 179 map pixels below the origin tile's corner.
constexpr std::int16_t kCentreY = 179;

// What one sample costs a 486 that works it out in full: a division by xs,
// two multiplications with shifts, two divisions by 20 with their
// remainders, the wrap tests and two table look-ups. The cells laid out
// below spare the host the wrap tests and one look-up, not the machine its
// time.
constexpr std::uint32_t kPixelCycles = 100;

// The map cells of a frame, 16 by 16 from the origin tile on, wrapped round
// the map, each holding its tile's number: every angle keeps ssx within
// 39..276 and ssy within 61..298, so a sample lies in cell (ssy / 20,
// ssx / 20) of them, at most one lap of the map behind the origin.
constexpr std::size_t kCellSide = 16;
static_assert(298 / kTileSide < kCellSide);
std::array<std::uint8_t, kCellSide * kCellSide> cellTiles;

void layOutCells()
{
    for (std::size_t r = 0; r < kCellSide; ++r)
        for (std::size_t c = 0; c < kCellSide; ++c)
            cellTiles[r * kCellSide + c] =
                map[(static_cast<std::size_t>(yo) + r) % kWorldSide][(static_cast<std::size_t>(xo) + c) % kWorldSide];
}

// A sample is one load from the tile set: its cell's tile, looked up for the
// whole row at once, then the pixel at the point's offset inside that tile.
ROTVIEW_WIDEST_VECTORS void mapPixels(const RowPoints& ssx, const RowPoints& ssy, std::size_t width, RowPixels& row)
{
    constexpr std::uint16_t kSide = kTileSide;
    std::array<std::uint8_t, kRowBlock> cells;
    RowPlaces inTile;
    for (std::size_t k = 0; k < kRowBlock; ++k) {
        const auto x = static_cast<std::uint16_t>(ssx[k]);
        const auto y = static_cast<std::uint16_t>(ssy[k]);
        cells[k] = static_cast<std::uint8_t>(y / kSide * kCellSide + x / kSide);
        inTile[k] = static_cast<std::uint16_t>(y % kSide * kSide + x % kSide);
    }
    std::array<std::uint8_t, kRowBlock> tiles;
    lookUpBytes(cellTiles, cells, tiles);
    RowPlaces places;
    for (std::size_t k = 0; k < kRowBlock; ++k) places[k] = static_cast<std::uint16_t>(tiles[k] * kTileBytes + inTile[k]);
    gatherRow(tileBytes(mapData), places, width, row);
}

}  // namespace

void moveScreen(std::int16_t angle)
{
    layOutCells();
    walkTrapezoid<kCentreY, kPixelCycles, mapPixels>(angle);
}
