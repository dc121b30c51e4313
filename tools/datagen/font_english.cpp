#include "datagen/font_english.h"

#include "datagen/art_sources.h"
#include "datagen/font_art.h"
#include "demobase/text.h"

namespace datagen {

std::vector<std::uint8_t> englishFontImage()
{
    FontGroup latin{"latin", 1, 0, 0, {}};
    for (char32_t c = kFirstEngCode; c <= kLastEngCode; ++c) latin.labels.push_back(c);
    const FontLayout layout{8, kEngGlyphBytes, static_cast<int>(kEnglishFontBytes), {latin}};
    return drawFont(artDirectory() / "fonts" / "english.txt", layout);
}

}  // namespace datagen
