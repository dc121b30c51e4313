// The artwork of the sprite files, one picture per file, drawn in the
// palette entries 16..63 (and 0).
#pragma once

#include <array>
#include <vector>

#include "datagen/sprite_picture.h"

namespace datagen {

// Sprites 0..11: the walking character, 20x28, in the order down, up, left,
// right; per direction the standing frame, then the two walking frames.
std::array<Picture, 12> walkerFrames();

// A fighter of brawl, facing left towards the captive: the rest pose (also
// the first attack frame), the wind-up, the strike and the follow-through.
using FighterFrames = std::array<Picture, 4>;
FighterFrames knightFrames();   // fighter 1, sprites 12..15
FighterFrames mageFrames();     // fighter 2, sprites 16..19
FighterFrames brawlerFrames();  // fighter 3, sprites 20..23
FighterFrames archerFrames();   // fighter 4, sprites 24..27

// Sprites 28..31: what each fighter's blow looks like where it lands.
std::array<Picture, 4> hitEffects();

// Sprite 32: the captive, the King Fly, bound with rope.
Picture kingFly();

// All 33 pictures, in file order.
std::vector<Picture> spritePictures();

}  // namespace datagen
