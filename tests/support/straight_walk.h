// The trapezoid walk written the straightforward way, with a division for
// every sample and the sampler asked one point at a time: what the programs'
// walks must match byte for byte. It lists the sample points in order and
// draws each pixel as `pixelAt` gives it into a 320x200 screen that starts
// as `untouched`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rotview/tables.h"

struct StraightWalk {
    std::vector<std::array<std::int16_t, 2>> samples;
    std::vector<std::uint8_t> screen;
};

template <class PixelAt>
StraightWalk walkStraight(int centreY, std::int16_t direction, std::uint8_t untouched, PixelAt pixelAt)
{
    StraightWalk walked{{}, std::vector<std::uint8_t>(64000, untouched)};
    const int sinA = sin_table[direction];
    const int cosA = cos_table[direction];
    int xs = 56;
    int ys = 30;
    std::size_t da = 60 * 320 + 85;
    for (int sky = -30; sky < ys; ++sky) {
        const int ydy = 64 * sky / ys;
        const int sdy = (ydy * sinA >> 8) + 159;
        const int cdy = (ydy * cosA >> 8) + centreY;
        std::size_t da2 = da;
        for (int skx = -100 * xs; skx < 100 * xs; skx += 100) {
            const int xdx = skx / xs;
            const auto ssx = static_cast<std::int16_t>(sdy + (xdx * cosA >> 8));
            const auto ssy = static_cast<std::int16_t>(cdy - (xdx * sinA >> 8));
            walked.samples.push_back({ssx, ssy});
            walked.screen[da2++] = pixelAt(ssx, ssy);
        }
        if ((sky % 3 + 3) % 3 == 1) {
            ++xs;
            ++ys;
            da += 319;
        } else {
            da += 320;
        }
    }
    return walked;
}
