// The sprite artwork in art/sprites: sprites.txt names each file's picture
// and cell and the palette entries the set may use; the pictures are
// indexed PNGs. Every rule is checked here, so that a broken source stops
// the build with its file, position and rule.
#pragma once

#include <filesystem>
#include <vector>

#include "datagen/sprite_picture.h"

namespace datagen {

// The pictures in file order (line n of the set is ccspr<n>.kav). Throws
// std::invalid_argument "<file>:<position>: <rule>" for a source that breaks
// a rule: a line that does not parse, numbers out of order, a picture whose
// size is not its cell or wider than a sprite can be, a colour the set may
// not use.
std::vector<Picture> readSpriteSet(const std::filesystem::path& setFile);

// The suite's own set, art/sprites/sprites.txt: the 33 sprites in file order
// (0..11 the walker, 12 + 4f the rest pose of brawl's fighter f, 32 the captive).
std::vector<Picture> spriteArt();
inline constexpr std::size_t kFirstFighterSprite = 12;
inline constexpr std::size_t kFramesPerFighter = 4;
inline constexpr std::size_t kCaptiveSprite = 32;

}  // namespace datagen
