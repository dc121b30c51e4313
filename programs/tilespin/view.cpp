#include "demobase/video.h"
#include "rotview/steering.h"
#include "rotview/trapezoid.h"
#include "tilespin.h"

namespace {

// The rotation centre is buffer pixel (159, 100).
constexpr std::int16_t kCentreY = 100;

// What one sample costs a 486 that works it out in full: a division by xs,
// two multiplications with shifts, the row test and one buffer read (the
// walk's ground columns, worked out when the program is built, spare the
// host the division, not the machine its time).
constexpr std::uint32_t kPixelCycles = 64;

// Every angle keeps ssx within 39..276, but ssy ranges over -18..219: the
// trapezoid's far and near corners reach past the buffer's top and bottom,
// and show palette index 0 there. A point past the buffer reads the
// buffer's first byte, and that pixel is then cleared.
ROTVIEW_WIDEST_VECTORS void bufferPixels(const RowPoints& ssx, const RowPoints& ssy, std::size_t width, RowPixels& row)
{
    RowPlaces places;
    RowPixels keep;
    for (std::size_t k = 0; k < kRowBlock; ++k) {
        const auto x = static_cast<std::uint16_t>(ssx[k]);
        const auto y = static_cast<std::uint16_t>(ssy[k]);
        // All ones for a row of the buffer, none past it (a negative row is a large one here).
        const auto inside = static_cast<std::uint16_t>(-static_cast<std::uint16_t>(y < kScreenHeight));
        places[k] = static_cast<std::uint16_t>((y * kScreenWidth + x) & inside);
        keep[k] = static_cast<std::uint8_t>(inside);
    }
    gatherRow(screen, places, width, row);
    for (std::size_t k = 0; k < kRowBlock; ++k) row[k] &= keep[k];
}

}  // namespace

void drawTrapezoid(std::int16_t angle) { walkTrapezoid<kCentreY, kPixelCycles, bufferPixels>(angle); }

void moveScreen(std::int16_t angle)
{
    drawTileGrid();
    drawTrapezoid(angle);
}
