#include <array>
#include <span>

#include "map_places.h"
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
static_assert(298 / kTileSide < kCellSide);
CellTiles cellTiles;

// A map cell counted on past the map's last, at most one lap on.
std::size_t wrapped(std::size_t cell) { return cell < kWorldSide ? cell : cell - kWorldSide; }

void layOutCells()
{
    for (std::size_t r = 0; r < kCellSide; ++r) {
        const auto& mapRow = map[wrapped(static_cast<std::size_t>(yo) + r)];
        for (std::size_t c = 0; c < kCellSide; ++c)
            cellTiles[r * kCellSide + c] = mapRow[wrapped(static_cast<std::size_t>(xo) + c)];
    }
}

// A sample is one load from the tile set, at a place worked out for the
// whole row first.
void mapPixels(const RowPoints& ssx, const RowPoints& ssy, std::size_t width, RowPixels& row)
{
    RowPlaces places;
    placeInTiles(ssx, ssy, cellTiles, places);
    gatherRow(tileBytes(mapData), places, width, row);
}

}  // namespace

void moveScreen(std::int16_t angle)
{
    layOutCells();
    walkTrapezoid<kCentreY, kPixelCycles, mapPixels>(angle);
}
