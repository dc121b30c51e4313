// What every tile painter uses: addressing a pixel (folded into the tile, so
// patterns wrap), painting a whole tile from a function of (x, y), and shades
// within a colour's ramp.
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

}  // namespace datagen
