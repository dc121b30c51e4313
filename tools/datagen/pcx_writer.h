// PCX writer for 256-colour pictures in the layout pcx.h reads: one plane of
// 8-bit palette indices, run-length coded row by row, then the marker and
// the 768-byte palette.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "datagen/palette_plan.h"

namespace datagen {

// An 8-bit indexed picture, rows top to bottom, pixels left to right.
struct IndexedImage {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;

    IndexedImage(int w, int h, std::uint8_t fill = 0);
    std::uint8_t& at(int x, int y);
    std::uint8_t at(int x, int y) const;
};

// The whole file. The width must be even: a PCX scan line has an even number of bytes.
std::vector<std::uint8_t> encodePcx(const IndexedImage& image, const Palette8& palette);

void writePcx(const std::filesystem::path& file, const IndexedImage& image,
              const Palette8& palette);

}  // namespace datagen
