#include "datagen/world_tiles.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "datagen/art_sources.h"
#include "datagen/tile_painting.h"
#include "datagen/tile_sheet.h"

namespace datagen {

namespace {

// How far into the water a pixel lies: the corner flags blended across the
// tile, shaken by noise that repeats every tile so shorelines run on across
// tile edges.
double wetness(int corners, int x, int y)
{
    const double u = (x + 0.5) / kTileSide;
    const double v = (y + 0.5) / kTileSide;
    auto flag = [&](int bit) { return (corners & bit) ? 1.0 : 0.0; };
    const double blend = flag(kCornerNW) * (1 - u) * (1 - v) + flag(kCornerNE) * u * (1 - v) +
                         flag(kCornerSW) * (1 - u) * v + flag(kCornerSE) * u * v;
    return blend + 0.32 * (tileNoise(61, x, y, 4, 4) - 0.5);
}

TilePicture shore(int corners)
{
    return paint([corners](int x, int y) {
        const double f = wetness(corners, x, y);
        if (f < 0.30) {
            return grassAt(x, y);
        }
        if (f < 0.36) {
            return darker(grassAt(x, y), 1);
        }
        if (f < 0.46) {
            return sandAt(x, y);
        }
        if (f < 0.51) {
            return colourOf(Material::sand, 2);
        }
        if (f < 0.55) {
            return colourOf(Material::shallowWater, latticeHash(62, x, y) < 0.5 ? 6 : 7);
        }
        return waterAt(x, y, std::clamp((f - 0.55) / 0.40, 0.0, 1.0));
    });
}

}  // namespace

WorldTileSet drawWorldTiles()
{
    constexpr std::array<std::pair<std::uint8_t, int>, 9> kShores{{
        {kWater, kCornerNW | kCornerNE | kCornerSW | kCornerSE},
        {kShoreSE, kCornerSE},
        {kShoreSW, kCornerSW},
        {kShoreNE, kCornerNE},
        {kShoreNW, kCornerNW},
        {kShoreS, kCornerSW | kCornerSE},
        {kShoreN, kCornerNW | kCornerNE},
        {kShoreE, kCornerNE | kCornerSE},
        {kShoreW, kCornerNW | kCornerSW},
    }};
    std::vector<std::uint8_t> painted{kGrass, kCobble};
    for (const auto& [tile, corners] : kShores) painted.push_back(tile);
    WorldTileSet set{};
    readTileSheet(artDirectory() / "tiles" / "kav.txt", set, painted);
    set[kGrass] = paint(grassAt);
    set[kCobble] = paint(cobbleAt);
    for (const auto& [tile, corners] : kShores) set[tile] = shore(corners);
    return set;
}

}  // namespace datagen
