// The hand-drawn parts of a picture: an indexed PNG the picture's size whose
// transparent entry leaves the computed picture under it as it is.
#pragma once

#include <filesystem>

#include "datagen/palette_entries.h"
#include "datagen/pcx_writer.h"

namespace datagen {

// Lays the opaque pixels of `overlay` over `picture`. Throws
// std::invalid_argument "<file>:<position>: <rule>" for an overlay that is
// not the picture's size, has no transparent entry, or uses an entry
// outside `allowed`.
void layOverlay(IndexedImage& picture, const std::filesystem::path& overlay, const PaletteEntries& allowed);

}  // namespace datagen
