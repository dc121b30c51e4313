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
// and show palette index 0 there.
std::uint8_t bufferPixel(std::int16_t ssx, std::int16_t ssy)
{
    if (ssy < 0 || ssy >= kScreenHeight) return 0;
    return screen[static_cast<std::size_t>(kScreenWidth * ssy + ssx)];
}

}  // namespace

void drawTrapezoid(std::int16_t angle) { walkTrapezoid<kCentreY, kPixelCycles, bufferPixel>(angle); }

void moveScreen(std::int16_t angle)
{
    drawTileGrid();
    drawTrapezoid(angle);
}
