#include "datagen/font_art.h"

#include <stdexcept>

namespace datagen {

namespace {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void checkRow(const std::string& row, int width, const std::string& where)
{
    if (static_cast<int>(row.size()) != width || row.find_first_not_of("#.") != std::string::npos)
        throw std::runtime_error("font art " + where + ": row \"" + row + "\" is not " +
                                 std::to_string(width) + " of '#' and '.'");
}

std::size_t utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

}  // namespace

std::vector<GlyphArt> parseArtBlocks(std::string_view text, std::string_view labels, int width, int height)
{
    std::vector<GlyphArt> glyphs;
    const std::vector<std::string> lines = splitLines(text);
    std::size_t at = 0;
    std::size_t label = 0;
    while (at < lines.size()) {
        if (lines[at].empty()) {
            ++at;
            continue;
        }
        const std::size_t labelLength = label < labels.size() ? utf8Length(static_cast<unsigned char>(labels[label])) : 0;
        const std::string expected(labels.substr(label, labelLength));
        if (lines[at] != expected)
            throw std::runtime_error("font art: block \"" + lines[at] + "\" where \"" + expected + "\" belongs");
        label += labelLength;
        GlyphArt glyph;
        for (int r = 0; r < height; ++r) {
            const std::size_t line = at + 1 + static_cast<std::size_t>(r);
            if (line >= lines.size()) throw std::runtime_error("font art " + expected + ": too few rows");
            checkRow(lines[line], width, expected);
            glyph.push_back(lines[line]);
        }
        glyphs.push_back(std::move(glyph));
        at += 1 + static_cast<std::size_t>(height);
    }
    if (label != labels.size()) throw std::runtime_error("font art: blocks missing after " + std::string(labels.substr(0, label)));
    return glyphs;
}

std::vector<GlyphArt> parseArtStrip(std::string_view text, int count, int width, int height)
{
    std::vector<std::string> rows;
    for (std::string& line : splitLines(text))
        if (!line.empty()) rows.push_back(std::move(line));
    if (static_cast<int>(rows.size()) != height)
        throw std::runtime_error("font art strip: " + std::to_string(rows.size()) + " rows, not " + std::to_string(height));
    std::vector<GlyphArt> glyphs(static_cast<std::size_t>(count));
    for (const std::string& row : rows) {
        if (static_cast<int>(row.size()) != count * (width + 1) - 1)
            throw std::runtime_error("font art strip: row \"" + row + "\" has the wrong length");
        for (int g = 0; g < count; ++g) {
            const std::string cell = row.substr(static_cast<std::size_t>(g * (width + 1)), static_cast<std::size_t>(width));
            checkRow(cell, width, "strip");
            glyphs[static_cast<std::size_t>(g)].push_back(cell);
        }
    }
    return glyphs;
}

}  // namespace datagen
