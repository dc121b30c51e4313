#include <array>

#include "rotview/steering.h"
#include "rotview/trapezoid.h"
#include "tileroll.h"

namespace {

// The rotation centre sits 179 map pixels below the origin tile's corner.
constexpr std::int16_t kCentreY = 179;

// What one sample costs a 486 that works it out in full: a division by xs,
// two multiplications with shifts, two divisions by 20 with their
// remainders, the wrap tests and two table look-ups. The axes laid out below
// spare the host that work, not the machine its time.
constexpr std::uint32_t kPixelCycles = 100;

// Every angle keeps ssx within 39..276 and ssy within 61..298, so the tile
// coordinates are never negative and at most one lap of the map behind.
constexpr std::size_t kSampleSpan = 299;

// Where a sample coordinate lands in the map during one frame: the map cell
// (counted from the origin tile, wrapped round the map) and the offset it
// adds inside that cell's tile picture (1 a column, 20 a row). Laid out once
// a frame for every coordinate a sample can have, it spares each of the
// 12750 samples two divisions by 20, their remainders and the wrap tests.
struct MapAxis {
    std::array<std::uint8_t, kSampleSpan> cell;
    std::array<std::uint16_t, kSampleSpan> pixel;
};
MapAxis columns, rows;

void layOut(MapAxis& axis, std::int16_t originTile, std::uint16_t pixelStep)
{
    auto cell = static_cast<std::uint8_t>(originTile);
    std::uint16_t pixel = 0;
    for (std::size_t s = 0; s < kSampleSpan; ++s) {
        axis.cell[s] = cell;
        axis.pixel[s] = static_cast<std::uint16_t>(pixel * pixelStep);
        if (++pixel == kTileSide) {
            pixel = 0;
            if (++cell == kWorldSide) cell = 0;
        }
    }
}

std::uint8_t mapPixel(std::int16_t ssx, std::int16_t ssy)
{
    const auto x = static_cast<std::size_t>(ssx);
    const auto y = static_cast<std::size_t>(ssy);
    const std::uint8_t tile = map[rows.cell[y]][columns.cell[x]];
    return mapData[tile][rows.pixel[y] + columns.pixel[x]];
}

}  // namespace

void moveScreen(std::int16_t angle)
{
    layOut(columns, xo, 1);
    layOut(rows, yo, kTileSide);
    walkTrapezoid<kCentreY, kPixelCycles, mapPixel>(angle);
}
