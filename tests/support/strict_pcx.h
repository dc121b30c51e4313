// A strict PCX reader of our own, for checking the pictures the generator
// writes: it decodes scan line by scan line, as strict readers do.
#pragma once

#include <cstdint>
#include <vector>

#include "datagen/palette_plan.h"

namespace strict_pcx {

using Bytes = std::vector<std::uint8_t>;

// The little-endian header word at `offset`.
int word(const Bytes& file, std::size_t offset);

struct DecodedPcx {
    int width = 0;
    int height = 0;
    Bytes pixels;
    std::uint8_t marker = 0;
    datagen::Palette8 palette{};
};

// Throws std::runtime_error on a run that would cross the end of a line, or
// on data left over or missing.
DecodedPcx decodePcx(const Bytes& file);

}  // namespace strict_pcx
