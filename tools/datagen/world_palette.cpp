#include "datagen/world_palette.h"

#include <algorithm>

namespace datagen {

std::uint8_t colourOf(Material material, int shade)
{
    const int clamped = std::clamp(shade, 0, kShadesPerMaterial - 1);
    return static_cast<std::uint8_t>(kSceneFirst + static_cast<int>(material) * kShadesPerMaterial +
                                     clamped);
}

}  // namespace datagen
