// The palettes as text in art/palettes: one line per entry, "INDEX NAME
// #RRGGBB" (8-bit red, green, blue, as the palette file stores them), and
// "include FILE" for entries another palette shares. Entries no line gives
// are black.
#pragma once

#include <filesystem>
#include <string_view>

#include "datagen/palette_plan.h"

namespace datagen {

// Throws std::invalid_argument "<file>:<line>: <rule>" for a line that does
// not parse, an entry outside 0..255, an entry or a name given twice, or an
// include that cannot be read or includes itself.
Palette8 readPaletteText(const std::filesystem::path& file);

// art/palettes/<name>.txt.
Palette8 paletteArt(std::string_view name);

}  // namespace datagen
