#include "rotview/steering.h"
#include "rotview/trapezoid.h"
#include "tileroll.h"

namespace {

// The rotation centre sits 179 map pixels below the origin tile's corner.
constexpr std::int16_t kCentreY = 179;
constexpr int kWorldTiles = kWorldSide;

// On a 486: a division by xs, two multiplications with shifts, two divisions
// by 20 with their remainders, the wrap tests and two table look-ups.
constexpr std::uint32_t kPixelCycles = 100;

// Every angle keeps ssx within 39..276 and ssy within 61..298, so the tile
// coordinates are never negative and at most one lap of the map behind.
std::uint8_t mapPixel(std::int16_t ssx, std::int16_t ssy)
{
    int vx = ssx / kTileSide + xo;
    if (vx >= kWorldTiles) vx -= kWorldTiles;
    int vy = ssy / kTileSide + yo;
    if (vy >= kWorldTiles) vy -= kWorldTiles;
    const int vvx = ssx % kTileSide;
    const int vvy = ssy % kTileSide * kTileSide;
    return mapData[map[vy][vx]][vvy + vvx];
}

}  // namespace

void moveScreen(std::int16_t angle) { walkTrapezoid<kCentreY, kPixelCycles, mapPixel>(angle); }
