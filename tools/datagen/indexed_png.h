// Indexed PNG files (through libpng): the form the art sources and the data
// tool's pictures take. A pixel is its palette index; one index may be
// marked transparent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "datagen/palette_plan.h"
#include "datagen/pcx_writer.h"

namespace datagen {

struct IndexedPng {
    IndexedImage image;
    Palette8 palette{};  // entries past the file's palette are black
    std::optional<std::uint8_t> clear;  // the index whose alpha is 0, if any
};

// Writes the picture with all 256 palette entries; `clear`, if given, is
// stored as fully transparent. Throws when the file cannot be written.
void writeIndexedPng(const std::filesystem::path& path, const IndexedImage& image, const Palette8& palette,
                     std::optional<std::uint8_t> clear = std::nullopt);

// Throws std::runtime_error naming the file when it cannot be read or is not
// an indexed (palette) PNG.
IndexedPng readIndexedPng(const std::filesystem::path& path);

}  // namespace datagen
