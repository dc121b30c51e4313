// The fonts' sources in art/fonts: text art, one form for every font (told
// at the top of art/fonts/english.txt). A source names its glyph size, draws
// shapes in named groups (a label line, then rows of '#' ink and '.' blank),
// and places a group of shapes into each glyph set of the font.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace datagen {

// One group of glyph sets of a font file, and the character each glyph
// number shows.
struct FontGroup {
    std::string name;
    int sets;
    int firstByte;                 // where set 0 starts in the image
    int firstGlyph;                // the number of the first labelled glyph; those below stay blank
    std::vector<char32_t> labels;  // the characters of glyphs firstGlyph, firstGlyph + 1, ...
};

struct FontLayout {
    int glyphWidth;
    int glyphHeight;
    int imageBytes;
    std::vector<FontGroup> groups;
};

// The font image `layout` describes, drawn from the source `file`. Throws
// std::invalid_argument "<file>:<line>[:<column>]: <rule>" for a source that
// breaks a rule: a line that does not parse, a glyph size that is not the
// font's, a set outside its group, given twice or not at all, shapes placed
// so that they reach outside the glyph, a shape whose rows are not its
// group's size or hold other than '#' and '.', a character drawn twice in a
// group, or a glyph whose character no listed group draws.
std::vector<std::uint8_t> drawFont(const std::filesystem::path& file, const FontLayout& layout);

// The code points of a UTF-8 string, for a group's labels.
std::vector<char32_t> codePoints(std::string_view utf8);

}  // namespace datagen
