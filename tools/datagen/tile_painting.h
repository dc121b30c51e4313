// What every tile painter uses: addressing a pixel (folded into the tile, so
// patterns wrap), painting a whole tile from a function of (x, y), shades
// within a colour's ramp, and soft ground shadows.
#pragma once

#include <algorithm>
#include <cmath>

#include "datagen/palette_plan.h"
#include "datagen/world_ground.h"
#include "datagen/world_palette.h"
#include "datagen/world_tiles.h"

namespace datagen {

inline std::uint8_t& pixel(TilePicture& tile, int x, int y)
{
    return tile[static_cast<std::size_t>(wrapPixel(y) * kTileSide + wrapPixel(x))];
}

template <typename Painter>
TilePicture paint(Painter painter)
{
    TilePicture tile{};
    for (int y = 0; y < kTileSide; ++y) {
        for (int x = 0; x < kTileSide; ++x) {
            pixel(tile, x, y) = painter(x, y);
        }
    }
    return tile;
}

inline int shadeValue(double value)
{
    return static_cast<int>(std::lround(value));
}

// The same colour `steps` shades darker, staying within its ramp.
inline std::uint8_t darker(std::uint8_t colour, int steps)
{
    const int first = kSceneFirst + (colour - kSceneFirst) / kShadesPerMaterial * kShadesPerMaterial;
    return static_cast<std::uint8_t>(std::max(first, colour - steps));
}

// A soft ground shadow: an ellipse darkening whatever lies under it. Callers
// keep it off the outer ring of pixels, which must stay plain ground.
inline void castShadow(TilePicture& tile, double cx, double cy, double rx, double ry)
{
    for (int y = 0; y < kTileSide; ++y) {
        for (int x = 0; x < kTileSide; ++x) {
            const double ex = (x - cx) / rx;
            const double ey = (y - cy) / ry;
            const double r = ex * ex + ey * ey;
            if (r < 1.0) {
                pixel(tile, x, y) = darker(pixel(tile, x, y), r < 0.6 ? 2 : 1);
            }
        }
    }
}

// One column of a rail fence: its shadow on the ground at rows 15 and 16,
// and the two rails at rows 6 and 11, lit from above.
inline void fenceRailColumn(TilePicture& tile, int x)
{
    pixel(tile, x, 15) = darker(pixel(tile, x, 15), 2);
    pixel(tile, x, 16) = darker(pixel(tile, x, 16), 1);
    for (int rail : {6, 11}) {
        pixel(tile, x, rail) = colourOf(Material::lightWood, 5);
        pixel(tile, x, rail + 1) = colourOf(Material::lightWood, 3);
        pixel(tile, x, rail + 2) = colourOf(Material::darkWood, 1);
    }
}

}  // namespace datagen
