// Blocky capitals for the show picture's title and subtitle: 5x7 glyphs drawn
// at a whole-number scale, with the steps of diagonal strokes smoothed so the
// big letters read as shapes rather than stairs.
#pragma once

#include <cstdint>
#include <string_view>

#include "datagen/pcx_writer.h"

namespace datagen {

// Width in pixels of `text` at `scale`: glyphs 5 cells wide, one empty cell between them.
int letteringWidth(std::string_view text, int scale);

// Height in pixels of a line of lettering at `scale`.
int letteringHeight(int scale);

// Sets the pixels of `text` to `value`, glyph cells `scale` pixels square, the
// top left of the first glyph at (left, top). Spaces are blank glyphs.
void drawLettering(IndexedImage& image, int left, int top, std::string_view text, int scale,
                   std::uint8_t value);

}  // namespace datagen
