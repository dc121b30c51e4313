// The PCX picture loader: a 320x200 256-colour picture into a 64000-byte
// area, its palette into _palette and the DAC.
#pragma once

#include <cstdint>
#include <span>

// One palette entry as pcxshow keeps its palette: 256 of these are the same
// 768 bytes as _palette.
struct palette_256 {
    std::uint8_t red, green, blue;
};
static_assert(sizeof(palette_256) == 3);

// _palette seen as 256 records.
std::span<palette_256, 256> paletteRecords();

// The range upload: wait until a retrace is in progress, then send records
// 0..n-1 of rgb to DAC entries s..s+n-1.
void setRGB(std::uint8_t s, std::int16_t n, std::span<const palette_256> rgb);

// No picture file is shorter than its header, the marker byte and the palette.
inline constexpr std::uint32_t kPcxHeaderAndPalette = 128 + 1 + 768;

// The start-up check of a picture file (data_files.h): a regular file whose
// pixel data decodes to the whole 64000 pixels and is followed by the marker
// byte and the 768-byte palette. Otherwise prints "<fname>: ..." on standard
// error and exits with startupFailureStatus.
void requirePicture(const char* fname);

// pcxshow: decode into `screen`, upload the palette after the retrace begins.
// 0 when loaded, 1 when the file cannot be opened.
std::int16_t pcx(const char* fname, std::span<std::uint8_t> screen);
// brawl: decode straight into video memory, upload the palette at once.
std::int16_t pcx(const char* fname);
