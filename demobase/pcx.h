// The PCX picture loader: a 320x200 256-colour picture into a 64000-byte
// area, its palette into _palette and the DAC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The file: a 128-byte header (not read), the pixels run-length coded, a
// marker byte (12), then 256 entries of 8-bit red, green, blue. A byte with
// both top bits set is a run header whose low six bits count the copies of
// the next byte; any other byte is one pixel of its own value.
inline constexpr std::uint32_t kPcxHeaderBytes = 128;
inline constexpr std::uint8_t kPcxRunFlag = 0xC0;
inline constexpr std::uint8_t kPcxMaxRun = 0x3F;
inline constexpr std::uint8_t kPcxPaletteMarker = 12;
inline constexpr int kPcxWidth = 320;
inline constexpr int kPcxHeight = 200;
inline constexpr std::size_t kPcxPictureBytes = 64000;
static_assert(kPcxPictureBytes == static_cast<std::size_t>(kPcxWidth) * kPcxHeight);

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
