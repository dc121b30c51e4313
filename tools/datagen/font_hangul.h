// "HANGUL.FNT": the 172 jamo glyphs of the syllable composer, drawn from
// art/fonts/hangul.txt.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

// The 5504-byte font image.
std::vector<std::uint8_t> hangulFontImage();

}  // namespace datagen
