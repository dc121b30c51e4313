// "ENGLISH.FNT": our 8x8 Latin font for the codes 0x20..0x7F, drawn
// from art/fonts/english.txt.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

// The 768-byte font image.
std::vector<std::uint8_t> englishFontImage();

}  // namespace datagen
