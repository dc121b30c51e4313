// pcxshow: a band of "kavdemo.pcx" rolls behind a mask cut from the same
// picture while palette entries 9..12 turn round.
#pragma once

#include <cstdint>
#include <span>

#include "demobase/pcx.h"

inline constexpr std::uint32_t kPictureBytes = 64000;
inline constexpr std::size_t kMaskDistance = 31040;  // 97 rows: from a band pixel to its mask pixel
inline constexpr std::size_t kScreenRow30 = 9600;

extern std::span<std::uint8_t> vga;         // video memory
extern std::span<std::uint8_t> buffscreen;  // the picture, 64000 bytes
extern std::span<std::uint8_t> extra1;      // video memory from screen row 30
extern std::span<std::uint8_t> extra2;      // the picture buffer again

// Rotate records s..e of RGB one place toward s.
void paletteCycle(std::uint8_t s, std::uint8_t e, std::span<palette_256> RGB);
// Copy the first `bytes` bytes of src to dst in one block move (the
// program's copies never overlap).
void memCopy(std::span<std::uint8_t> dst, std::span<const std::uint8_t> src, std::uint16_t bytes);
// Rotate picture rows topY..bottomY-1 left by one pixel, wrapping round.
void rotateScreen1(std::int16_t topY, std::int16_t bottomY);
// Screen rows 30..96 = picture rows 0..66 AND rows 97..163, four pixels at a time.
void copyPage();
// Screen rows 30..126 = picture rows 0..96 AND rows 97..193, two pixels at a time.
void fixedComposite();
// Load the picture and show its raw top rows. Without the picture or the
// memory for it the program ends with a message, before the mode changes.
void initialize();
