// How the 256 palette entries are shared out. "kav.pal" and the palette of
// "battle.pcx" agree on entries 16..63, so the sprites (drawn only there)
// look the same over the world and over the battle picture.
#pragma once

#include <array>
#include <cstdint>

namespace datagen {

struct Rgb8 {
    std::uint8_t r, g, b;
};
using Palette8 = std::array<Rgb8, 256>;  // 8-bit components, as stored in files

// Entries 0..15 are the text and interface colours (brawl recolours 1..8 for
// its labels), 16..63 the sprite inks (art/palettes/inks.txt), and from
// kSceneFirst on the world's tiles or the battle background.
inline constexpr int kSceneFirst = 64;

}  // namespace datagen
