// Glyphs drawn as text in the sources: '#' is ink, '.' is blank, rows from
// the top. Two layouts: labelled blocks (a label line, then the rows; blocks
// separated by a blank line) and strips (glyphs side by side, one space
// between them, each strip's rows on consecutive lines).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datagen {

using GlyphArt = std::vector<std::string>;  // rows of '#' and '.'

// The blocks of `text` in order, each checked to be `width` x `height`, and
// their labels checked against `labels` (UTF-8, one character per block).
std::vector<GlyphArt> parseArtBlocks(std::string_view text, std::string_view labels, int width, int height);

// The glyphs of a strip of `count` glyphs of `width` x `height`.
std::vector<GlyphArt> parseArtStrip(std::string_view text, int count, int width, int height);

}  // namespace datagen
