// The world's colours (entries 64..255 of "kav.pal", art/palettes/kav.txt):
// 24 ramps of 8 shades, darkest first, so a tile painter picks a material
// and a shade 0..7.
#pragma once

#include <cstdint>

#include "datagen/palette_plan.h"

namespace datagen {

enum class Material : int {
    grass,
    leaf,      // broad-leaved trees and bushes
    pine,
    soil,      // earth, bark, tilled beds
    sand,
    cobble,
    rock,      // boulders, walls, the fountain
    deepWater,
    shallowWater,
    clayRoof,
    slateRoof,
    plaster,
    darkWood,
    lightWood,
    redFlower,
    yellowFlower,
    violetFlower,
    white,
    glass,
    cabbage,   // blue-green leaves: vegetables, water lilies
    orange,
    olive,
    berry,
    dusk,      // deep shadow
};

inline constexpr int kShadesPerMaterial = 8;

// Palette index of `shade` (clamped to 0..7) of `material`.
std::uint8_t colourOf(Material material, int shade);

}  // namespace datagen
