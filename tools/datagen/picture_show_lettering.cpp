#include "datagen/picture_show_lettering.h"

#include <array>
#include <stdexcept>
#include <string>

namespace datagen {

namespace {

constexpr int kGlyphCols = 5;
constexpr int kGlyphRows = 7;
constexpr int kAdvanceCols = kGlyphCols + 1;

struct Glyph {
    char letter;
    std::array<std::string_view, kGlyphRows> rows;
};

// Only the letters the picture spells.
constexpr std::array kGlyphs{
    Glyph{' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    Glyph{'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    Glyph{'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    Glyph{'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    Glyph{'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    Glyph{'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    Glyph{'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    Glyph{'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    Glyph{'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    Glyph{'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    Glyph{'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    Glyph{'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    Glyph{'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
};

const Glyph& glyphFor(char letter)
{
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.letter == letter) {
            return glyph;
        }
    }
    throw std::invalid_argument(std::string("no glyph for '") + letter + "'");
}

bool inked(const Glyph& glyph, int col, int row)
{
    return col >= 0 && col < kGlyphCols && row >= 0 && row < kGlyphRows
           && glyph.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#';
}

// Whether pixel (px, py) of cell (col, row) is ink. Each cell is split into
// four corner triangles; a corner is judged by the cells around it. An inked
// cell loses a corner where all three neighbours are empty; an empty cell gains
// one that the two neighbours beside it close, so a diagonal stroke becomes a band.
bool inkedPixel(const Glyph& glyph, int col, int row, int px, int py, int scale)
{
    // Pixel centre relative to the cell centre, in half pixels.
    const int cx = 2 * px + 1 - scale;
    const int cy = 2 * py + 1 - scale;
    const int sideX = cx < 0 ? -1 : 1;
    const int sideY = cy < 0 ? -1 : 1;
    const bool inCorner = cx * sideX + cy * sideY > scale;  // beyond the diamond joining the edge midpoints
    const bool horizontal = inked(glyph, col + sideX, row);
    const bool vertical = inked(glyph, col, row + sideY);
    if (inked(glyph, col, row)) {
        const bool diagonal = inked(glyph, col + sideX, row + sideY);
        return !(inCorner && !horizontal && !vertical && !diagonal);
    }
    return inCorner && horizontal && vertical;
}

}  // namespace

int letteringWidth(std::string_view text, int scale)
{
    return (static_cast<int>(text.size()) * kAdvanceCols - 1) * scale;
}

int letteringHeight(int scale)
{
    return kGlyphRows * scale;
}

void drawLettering(IndexedImage& image, int left, int top, std::string_view text, int scale,
                   std::uint8_t value)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyphFor(text[i]);
        const int glyphLeft = left + static_cast<int>(i) * kAdvanceCols * scale;
        for (int y = 0; y < kGlyphRows * scale; ++y) {
            for (int x = 0; x < kGlyphCols * scale; ++x) {
                if (inkedPixel(glyph, x / scale, y / scale, x % scale, y % scale, scale)) {
                    image.at(glyphLeft + x, top + y) = value;
                }
            }
        }
    }
}

}  // namespace datagen
