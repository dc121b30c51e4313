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
#include <span>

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
// Rows are worked out in whole blocks of 64 pixels, so that the compiler
// turns the rotation into vector arithmetic of any width; the pixels past a
// row's end are computed and never used.
inline constexpr std::size_t kRowBlock = (kWidestRow + 63) / 64 * 64;

using GroundColumns = std::array<std::array<std::int8_t, kRowBlock>, kBottomHalfWidth - kTopHalfWidth + 1>;

inline constexpr GroundColumns kGroundColumns = [] {
    GroundColumns columns{};
    for (int xs = kTopHalfWidth; xs <= kBottomHalfWidth; ++xs)
        for (int k = 0; k < 2 * xs; ++k)
            columns[static_cast<std::size_t>(xs - kTopHalfWidth)][static_cast<std::size_t>(k)] =
                static_cast<std::int8_t>(100 * (k - xs) / xs);
    return columns;
}();

// The walk and its samplers work on whole blocks of a row: built for the
// widest vectors the CPU has, chosen when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ROTVIEW_WIDEST_VECTORS __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define ROTVIEW_WIDEST_VECTORS
#endif

// A row's sample points, the places of their pixels in a picture, and the
// palette indices sampled, in whole blocks; past the row's width the points
// lie at the row's centre, inside every range the points keep.
using RowPoints = std::array<std::int16_t, kRowBlock>;
using RowPlaces = std::array<std::uint16_t, kRowBlock>;
using RowPixels = std::array<std::uint8_t, kRowBlock>;

// The pixels of a row read from a picture at places worked out beforehand,
// one load each, four to a pass: a pass of one load measured 1.5x as long.
// A row is so read to a multiple of four pixels, never past its block.
static_assert(kWidestRow % 4 == 0 && kWidestRow <= kRowBlock);
inline void gatherRow(std::span<const std::uint8_t> picture, const RowPlaces& places, std::size_t width,
                      RowPixels& row)
{
    for (std::size_t k = 0; k < width; k += 4) {
        row[k] = picture[places[k]];
        row[k + 1] = picture[places[k + 1]];
        row[k + 2] = picture[places[k + 2]];
        row[k + 3] = picture[places[k + 3]];
    }
}

// Each program fixes the rest when it is built: its centre row, what one
// pixel's work costs (charged per row, with the row's video memory writes),
// and the sampler that gives the palette index at each point (ssx[k],
// ssy[k]) of a row, k < width, one row at a time: the points are worked out
// first, so that the sampler computes with whole blocks of them.
template <std::int16_t kCentreY, std::uint32_t kPixelCycles,
          void (*sampleRow)(const RowPoints& ssx, const RowPoints& ssy, std::size_t width, RowPixels& row)>
ROTVIEW_WIDEST_VECTORS void walkTrapezoid(std::int16_t direction)
{
    const int sinA = sin_table[direction];
    const int cosA = cos_table[direction];
    // |xdx| <= 100 and |sinA|, |cosA| <= 256: the products fit 16 bits.
    const auto sin16 = static_cast<std::int16_t>(sinA);
    const auto cos16 = static_cast<std::int16_t>(cosA);
    const auto vga = dos::videoMemory();
    // A row is gathered here first: stores into a local row cannot alias the
    // world the sampler reads, so nothing is reloaded between pixels (and a
    // sampler that stored straight into video memory measured 1.4x as slow
    // in tilespin, whose buffer has video memory's layout).
    RowPoints ssx{};
    RowPoints ssy{};
    RowPixels row{};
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
            const auto alongX = static_cast<std::int16_t>(xdx[k] * cos16);
            const auto alongY = static_cast<std::int16_t>(xdx[k] * sin16);
            ssx[k] = static_cast<std::int16_t>(sdy + (alongX >> 8));
            ssy[k] = static_cast<std::int16_t>(cdy - (alongY >> 8));
        }
        sampleRow(ssx, ssy, width, row);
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
