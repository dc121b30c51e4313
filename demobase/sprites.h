// Run-length coded sprites with transparent runs, drawn into `screen`.
//
// A sprite file "ccspr<n>.kav" holds three little-endian words (byte count N,
// width, height) and then N bytes of image: the rows top to bottom, each a
// sequence of tokens covering exactly the width. A token is a literal run
// (n = 1..255, then n palette indices, 0 included) or a skip run (0, then m
// transparent pixels, m = 0..255). Rows have no headers and the image no end
// marker.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

inline constexpr int kSpriteMaxBytes = 32767;
inline constexpr int kSpriteMaxWidth = 255;
inline constexpr std::size_t kSpriteSlotBytes = 768;

// The size every walking-character frame of intro and fieldwalk is drawn at.
inline constexpr std::int16_t kWalkerWidth = 20;
inline constexpr std::int16_t kWalkerHeight = 28;
// A walking character stands on its tile and reaches this far into the one
// above: its frame's top-left corner is this many pixels above the tile's top.
inline constexpr std::int16_t kSpriteLift = 10;

// intro, brawl: the image is a block from dos::farmalloc sized to the file's byte count.
struct SPRTYPE {
    std::int16_t sx;
    std::int16_t sy;
    std::span<std::uint8_t> img;
};

// fieldwalk: the image lives inside the record, so no allocation takes place.
struct SPRSLOT {
    std::int16_t sx;
    std::int16_t sy;
    std::array<std::uint8_t, kSpriteSlotBytes> img;
};

// Load sprite file n and check it completely, so that drawing never has to:
// returns "" on success, else a message naming the file ("ccspr7.kav: ...").
// On failure the record is left as it was and nothing stays allocated.
std::string loadSprite(int n, SPRTYPE& sprite);
std::string loadSprite(int n, SPRSLOT& sprite);

// What initialize does: load files 0 .. size-1 in order into the records.
// The first `walkerFrames` files must be 20x28, the size the fixed putSprite
// decodes them at (intro: all 12; brawl, which never draws them: none);
// fieldwalk's slots all hold walking frames. A bad or missing file ends the
// program before it touches the display or the keyboard: its message on
// standard error, exit status startupFailureStatus (data_files.h).
void requireSprites(std::span<SPRTYPE> sprites, std::size_t walkerFrames);
void requireSprites(std::span<SPRSLOT> sprites);

// Release the image blocks of loaded records (once each) and empty them.
void releaseSprites(std::span<SPRTYPE> sprites);

// Decode `img` as ssx x ssy pixels with its top-left corner at (x1, y1) of
// `screen`. No clipping: the whole rectangle must lie inside the buffer.
void putCSprite(std::int16_t x1, std::int16_t y1, std::span<const std::uint8_t> img,
                std::int16_t ssx, std::int16_t ssy);

// intro, fieldwalk: a 20x28 sprite, drawn only when 0 <= x < 299 and 0 <= y < 171.
void putSprite(std::int16_t x, std::int16_t y, std::span<const std::uint8_t> img);

// brawl: drawn only when _tx <= x < _bx - ssx and _ty <= y < _by - ssy.
void putSprite(std::int16_t x, std::int16_t y, std::span<const std::uint8_t> img,
               std::int16_t ssx, std::int16_t ssy);
