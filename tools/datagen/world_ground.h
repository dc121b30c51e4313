// Ground textures that repeat every tile (period 20 in x and y), so any two
// tiles painted on the same ground meet without a seam, and the deterministic
// noise and random numbers the painters share.
#pragma once

#include <cstdint>

namespace datagen {

// Fixed-seed generator (splitmix32): the same numbers on every run.
struct Prng {
    std::uint32_t state;
    std::uint32_t next();
    int below(int bound);            // 0 .. bound-1
    double unit();                   // [0, 1)
};

// A value in [0, 1) fixed by seed and lattice point.
double latticeHash(std::uint32_t seed, int x, int y);

// Smooth value noise in [0, 1) that repeats every tile; `cellsX`, `cellsY`
// lattice cells per tile side (each must divide 20). x, y in tile pixels.
double tileNoise(std::uint32_t seed, double x, double y, int cellsX, int cellsY);

// Pixel coordinate folded into 0..19.
int wrapPixel(int v);

std::uint8_t grassAt(int x, int y);
std::uint8_t sandAt(int x, int y);
std::uint8_t cobbleAt(int x, int y);
// depth: 0 at the shoreline, 1 in open water.
std::uint8_t waterAt(int x, int y, double depth);

}  // namespace datagen
