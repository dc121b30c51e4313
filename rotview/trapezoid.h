// The walk over the slanted trapezoid both rotating views draw: 90 screen
// rows (60..149), 112 pixels wide at the top (columns 85..196) and 172 at
// the bottom (55..226), one column wider on each side every third row.
// Screen pixel (row, column) becomes a point (xdx, ydy) of the ground plane,
// narrower steps at the bottom than at the top; the point is rotated by the
// angle and handed to the program's sampler as (ssx, ssy) with the rotation
// centre at (159, kCentreY). The screen point of row 90, column 141 shows
// that centre.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/dos.h"
#include "rotview/tables.h"

inline constexpr std::size_t kTrapezoidTopLeft = 60 * 320 + 85;

// What one row costs a 486 beyond its pixels: a division, two
// multiplications with shifts and the loop's upkeep.
inline constexpr std::uint32_t kTrapezoidRowCycles = 70;

// A row of half-width xs (56 at the top, 86 at the bottom) has 2*xs pixels;
// pixel k lies at xdx = 100*(k - xs) / xs on the ground, truncated toward
// zero. The quotients depend on nothing else, so they are worked out once,
// when the program is built, and the walk divides nowhere.
inline constexpr int kTopHalfWidth = 56;
inline constexpr int kBottomHalfWidth = 86;
inline constexpr std::size_t kWidestRow = 2 * kBottomHalfWidth;
// Rows are worked out in whole blocks of 16 pixels, so that the compiler
// turns the rotation into vector arithmetic; the pixels past a row's end
// are computed and never used.
inline constexpr std::size_t kRowBlock = (kWidestRow + 15) / 16 * 16;

using GroundColumns = std::array<std::array<std::int8_t, kRowBlock>, kBottomHalfWidth - kTopHalfWidth + 1>;

inline constexpr GroundColumns kGroundColumns = [] {
    GroundColumns columns{};
    for (int xs = kTopHalfWidth; xs <= kBottomHalfWidth; ++xs)
        for (int k = 0; k < 2 * xs; ++k)
            columns[static_cast<std::size_t>(xs - kTopHalfWidth)][static_cast<std::size_t>(k)] =
                static_cast<std::int8_t>(100 * (k - xs) / xs);
    return columns;
}();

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
    // A row is gathered here first: stores into a local row cannot alias the
    // world the sampler reads, so nothing is reloaded between pixels.
    std::array<std::int16_t, kRowBlock> ssx{};
    std::array<std::int16_t, kRowBlock> ssy{};
    std::array<std::uint8_t, kRowBlock> row{};
    int xs = kTopHalfWidth;
    int ys = 30;
    std::size_t da = kTrapezoidTopLeft;
    for (int sky = -30; sky < ys; ++sky) {
        const int ydy = 64 * sky / ys;
        const int sdy = (ydy * sinA >> 8) + 159;
        const int cdy = (ydy * cosA >> 8) + kCentreY;
        const auto width = static_cast<std::size_t>(2 * xs);
        const auto& xdx = kGroundColumns[static_cast<std::size_t>(xs - kTopHalfWidth)];
        for (std::size_t k = 0; k < kRowBlock; ++k) {
            ssx[k] = static_cast<std::int16_t>(sdy + (xdx[k] * cosA >> 8));
            ssy[k] = static_cast<std::int16_t>(cdy - (xdx[k] * sinA >> 8));
        }
        for (std::size_t k = 0; k < width; ++k) row[k] = sample(ssx[k], ssy[k]);
        std::copy_n(row.begin(), width, vga.subspan(da, width).begin());
        dos::spendCycles(kTrapezoidRowCycles + static_cast<std::uint32_t>(width) * kPixelCycles);
        dos::spendVideoWrites(static_cast<std::uint32_t>(width));
        if ((sky % 3 + 3) % 3 == 1) {  // the mathematical remainder: -29, -26, ..., 1, 4, ...
            ++xs;
            ++ys;
            da += 319;
        } else {
            da += 320;
        }
    }
}
