// The run-length coding of a sprite file: a header of three little-endian
// words (image bytes, width, height), then every row as literal runs
// (n, n pixels) and skip runs (0, m) that cover exactly the width.
#pragma once

#include <cstdint>
#include <vector>

#include "datagen/sprite_picture.h"

namespace datagen {

// The encoded rows of `picture`; throws when it cannot be a sprite
// (width outside 1..255, no rows, more than 32767 bytes).
std::vector<std::uint8_t> encodeSprite(const Picture& picture);

// The whole file: header and encoded rows.
std::vector<std::uint8_t> spriteFile(const Picture& picture);

}  // namespace datagen
