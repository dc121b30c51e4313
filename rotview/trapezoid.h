// The walk over the slanted trapezoid both rotating views draw: 90 screen
// rows (60..149), 112 pixels wide at the top (columns 85..196) and 172 at
// the bottom (55..226), one column wider on each side every third row.
// Screen pixel (row, column) becomes a point (xdx, ydy) of the ground plane,
// narrower steps at the bottom than at the top; the point is rotated by the
// angle and handed to the program's sampler as (ssx, ssy) with the rotation
// centre at (159, kCentreY). The screen point of row 90, column 141 shows
// that centre.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dos.h"
#include "rotview/tables.h"

inline constexpr std::size_t kTrapezoidTopLeft = 60 * 320 + 85;

// What one row costs the period CPU beyond its pixels: a division, two
// multiplications with shifts and the loop's upkeep.
inline constexpr std::uint32_t kTrapezoidRowCycles = 70;

// Each program fixes the rest when it is built: its centre row, what one
// pixel's work costs (charged per row, with the row's video memory writes),
// and the sampler that gives the palette index at (ssx, ssy).
template <std::int16_t kCentreY, std::uint32_t kPixelCycles,
          std::uint8_t (*sample)(std::int16_t ssx, std::int16_t ssy)>
void walkTrapezoid(std::int16_t direction)
{
    const int sinA = sin_table[direction];
    const int cosA = cos_table[direction];
    const auto vga = dos::videoMemory();
    int xs = 56;
    int ys = 30;
    std::size_t da = kTrapezoidTopLeft;
    for (int sky = -30; sky < ys; ++sky) {
        const int ydy = 64 * sky / ys;
        const int sdy = (ydy * sinA >> 8) + 159;
        const int cdy = (ydy * cosA >> 8) + kCentreY;
        std::size_t da2 = da;
        for (int skx = -100 * xs; skx < 100 * xs; skx += 100) {
            const int xdx = skx / xs;
            const auto ssx = static_cast<std::int16_t>(sdy + (xdx * cosA >> 8));
            const auto ssy = static_cast<std::int16_t>(cdy - (xdx * sinA >> 8));
            vga[da2++] = sample(ssx, ssy);
        }
        const auto width = static_cast<std::uint32_t>(2 * xs);
        dos::spendCycles(kTrapezoidRowCycles + width * kPixelCycles);
        dos::spendVideoWrites(width);
        if ((sky % 3 + 3) % 3 == 1) {  // the mathematical remainder: -29, -26, ..., 1, 4, ...
            ++xs;
            ++ys;
            da += 319;
        } else {
            da += 320;
        }
    }
}
