// "HANGUL.FNT": the 172 jamo glyphs of the syllable composer, made from the
// text art of font_hangul_art.cpp.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

// The 5504-byte font image.
std::vector<std::uint8_t> hangulFontImage();

}  // namespace datagen
