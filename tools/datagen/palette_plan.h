// How the 256 palette entries are shared out. "kav.pal" and the palette of
// "battle.pcx" agree on entries 0..63, so the sprites (drawn only in 16..63)
// look the same over the world and over the battle picture.
#pragma once

#include <array>
#include <cstdint>

namespace datagen {

struct Rgb8 {
    std::uint8_t r, g, b;
};
using Palette8 = std::array<Rgb8, 256>;  // 8-bit components, as stored in files

inline constexpr int kUiFirst = 0;        // 0 black, 1..15 text and interface colours
inline constexpr int kUiLast = 15;        //   (brawl recolours 1..8 for its labels)
inline constexpr int kSpriteFirst = 16;   // character and fighter colours
inline constexpr int kSpriteLast = 63;
inline constexpr int kSceneFirst = 64;    // world tiles, or the battle background
inline constexpr int kSceneLast = 255;    //   (brawl's closing text uses 244)

// Entries 0..15: the sixteen colours of the PC's text palette, so that text
// drawn in colour n looks the way a DOS programmer expects.
inline constexpr std::array<Rgb8, 16> kUiColours{{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

// Entries 16..63, owned by the sprite artwork (sprite_palette.cpp).
void fillSpriteColours(Palette8& palette);

}  // namespace datagen
