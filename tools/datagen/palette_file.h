// A palette file in the layout palette.h reads (and the last 768 bytes of a
// PCX picture): 256 entries of 8-bit red, green, blue.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "datagen/palette_plan.h"

namespace datagen {

std::vector<std::uint8_t> paletteFile(const Palette8& palette);

// The first 768 bytes of `bytes` as a palette; throws when there are fewer.
Palette8 paletteOf(std::span<const std::uint8_t> bytes);

}  // namespace datagen
