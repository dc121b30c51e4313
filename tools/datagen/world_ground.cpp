#include "datagen/world_ground.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "datagen/world_palette.h"
#include "datagen/world_tiles.h"

namespace datagen {

std::uint32_t Prng::next()
{
    state += 0x9e3779b9u;
    std::uint32_t z = state;
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    return z ^ (z >> 16);
}

int Prng::below(int bound)
{
    return static_cast<int>(next() % static_cast<std::uint32_t>(bound));
}

double Prng::unit()
{
    return next() / 4294967296.0;
}

double latticeHash(std::uint32_t seed, int x, int y)
{
    Prng prng{seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^
              (static_cast<std::uint32_t>(y) * 0xd8163841u)};
    prng.next();
    return prng.unit();
}

namespace {

double smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

int wrap(int v, int period)
{
    return ((v % period) + period) % period;
}

// Signed distance from b to a on a ring of one tile.
double ringDelta(double a, double b)
{
    const double d = a - b;
    return d - kTileSide * std::round(d / kTileSide);
}

int roundShade(double value)
{
    return static_cast<int>(std::lround(value));
}

using ShadeLayer = std::array<double, kTileSide * kTileSide>;

// Grass: two scales of soft noise under short blades, each a light stroke
// with a dark root; blades wrap around the tile so the repeat hides.
ShadeLayer makeGrassLayer()
{
    ShadeLayer layer{};
    for (int y = 0; y < kTileSide; ++y) {
        for (int x = 0; x < kTileSide; ++x) {
            layer[static_cast<std::size_t>(y * kTileSide + x)] =
                3.3 + 1.4 * (tileNoise(11, x, y, 4, 4) - 0.5) + 0.9 * (tileNoise(12, x, y, 10, 10) - 0.5);
        }
    }
    Prng prng{0x6a55u};
    auto at = [&](int x, int y) -> double& {
        return layer[static_cast<std::size_t>(wrapPixel(y) * kTileSide + wrapPixel(x))];
    };
    for (int blade = 0; blade < 44; ++blade) {
        const int x = prng.below(kTileSide);
        const int y = prng.below(kTileSide);
        const int length = 2 + prng.below(2);
        for (int k = 0; k < length; ++k) {
            at(x, y - k) += 0.9 + 0.35 * k;
        }
        at(x, y + 1) -= 1.1;
    }
    return layer;
}

struct Stone {
    double x, y, tone;
};

// Cobbles: a jittered 3 x 3 grid of stones per tile, repeating every tile.
std::array<Stone, 9> makeCobbles()
{
    std::array<Stone, 9> stones{};
    constexpr double kCell = kTileSide / 3.0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const double jitterX = latticeHash(31, i, j);
            const double jitterY = latticeHash(32, i, j);
            stones[static_cast<std::size_t>(j * 3 + i)] = {(i + 0.25 + 0.5 * jitterX) * kCell,
                                                           (j + 0.25 + 0.5 * jitterY) * kCell,
                                                           latticeHash(33, i, j) - 0.5};
        }
    }
    return stones;
}

}  // namespace

double tileNoise(std::uint32_t seed, double x, double y, int cellsX, int cellsY)
{
    const double gx = x * cellsX / kTileSide;
    const double gy = y * cellsY / kTileSide;
    const int ix = static_cast<int>(std::floor(gx));
    const int iy = static_cast<int>(std::floor(gy));
    const double fx = smooth(gx - ix);
    const double fy = smooth(gy - iy);
    auto corner = [&](int dx, int dy) {
        return latticeHash(seed, wrap(ix + dx, cellsX), wrap(iy + dy, cellsY));
    };
    const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * fx;
    const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

int wrapPixel(int v)
{
    return wrap(v, kTileSide);
}

std::uint8_t grassAt(int x, int y)
{
    static const ShadeLayer layer = makeGrassLayer();
    const double value = layer[static_cast<std::size_t>(wrapPixel(y) * kTileSide + wrapPixel(x))];
    return colourOf(Material::grass, std::clamp(roundShade(value), 1, 6));
}

std::uint8_t sandAt(int x, int y)
{
    const double grain = latticeHash(41, wrapPixel(x), wrapPixel(y));
    double value = 4.3 + 1.2 * (tileNoise(42, x, y, 5, 5) - 0.5);
    if (grain > 0.93) {
        value -= 2.0;
    } else if (grain < 0.06) {
        value += 1.5;
    }
    return colourOf(Material::sand, roundShade(value));
}

std::uint8_t cobbleAt(int x, int y)
{
    static const std::array<Stone, 9> stones = makeCobbles();
    double nearest = 1e9, second = 1e9;
    const Stone* stone = &stones[0];
    double offsetX = 0.0, offsetY = 0.0;
    for (const Stone& s : stones) {
        const double dx = ringDelta(x + 0.5, s.x);
        const double dy = ringDelta(y + 0.5, s.y);
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < nearest) {
            second = nearest;
            nearest = d;
            stone = &s;
            offsetX = dx;
            offsetY = dy;
        } else if (d < second) {
            second = d;
        }
    }
    const double gap = second - nearest;
    if (gap < 0.7) {
        return colourOf(Material::cobble, 0);
    }
    if (gap < 1.5) {
        return colourOf(Material::cobble, 1);
    }
    const double bevel = -(offsetX + offsetY) * 0.22;
    const double value = 4.2 + 1.5 * stone->tone + bevel + 0.6 * (latticeHash(34, x, y) - 0.5);
    return colourOf(Material::cobble, std::clamp(roundShade(value), 2, 7));
}

std::uint8_t waterAt(int x, int y, double depth)
{
    const double ripple = tileNoise(51, x, y, 4, 10);
    double lift = 0.0;
    if (ripple > 0.74) {
        lift = 1.6;
    } else if (ripple < 0.24) {
        lift = -0.8;
    }
    constexpr double kShallowEnd = 0.35;
    if (depth < kShallowEnd) {
        const double value = (kShallowEnd - depth) / kShallowEnd * 4.5 + lift;
        return colourOf(Material::shallowWater, roundShade(value));
    }
    const double value = 5.5 - 3.5 * (depth - kShallowEnd) / (1.0 - kShallowEnd) + lift;
    return colourOf(Material::deepWater, roundShade(value));
}

}  // namespace datagen
