// The two fonts as sheets of glyph cells: HANGUL.FNT a row per glyph set
// (five initial, two vowel, one final), ENGLISH.FNT sixteen characters a row.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "data_access.h"
#include "datagen/file_writer.h"
#include "datagen/indexed_png.h"
#include "demobase/text.h"
#include "formats.h"

namespace datapng {

namespace {

constexpr std::uint8_t kPaper = 0, kInk = 1;

struct GlyphSet {
    int glyphs;
    int firstByte;
};

struct FontLayout {
    std::uint32_t bytes;
    int cell;           // cells are square: 16 or 8 pixels
    int rowBytes;       // bytes per glyph row
    int columns;        // cells per sheet row
    std::vector<GlyphSet> rows;
    int width() const { return columns * cell; }
    int height() const { return static_cast<int>(rows.size()) * cell; }
};

FontLayout hangulLayout()
{
    FontLayout layout{kHangulFontBytes, 16, 2, kFinalSetGlyphs, {}};
    for (int s = 0; s < kInitialSets; ++s) layout.rows.push_back({kInitialSetGlyphs, s * kInitialSetBytes});
    for (int s = 0; s < kVowelSets; ++s) layout.rows.push_back({kVowelSetGlyphs, kVowelGroupStart + s * kVowelSetBytes});
    layout.rows.push_back({kFinalSetGlyphs, kFinalGroupStart});
    return layout;
}

FontLayout englishLayout()
{
    constexpr int kPerRow = 16;
    FontLayout layout{kEnglishFontBytes, 8, 1, kPerRow, {}};
    for (int r = 0; r < (kLastEngCode - kFirstEngCode + 1) / kPerRow; ++r)
        layout.rows.push_back({kPerRow, r * kPerRow * kEngGlyphBytes});
    return layout;
}

datagen::Palette8 inkOnPaper()
{
    datagen::Palette8 palette{};
    palette[kPaper] = {255, 255, 255};
    palette[kInk] = {0, 0, 0};
    return palette;
}

// Calls f(byte offset, bit mask, x, y) for every pixel of every glyph.
template <typename F>
void eachGlyphPixel(const FontLayout& layout, F f)
{
    for (std::size_t r = 0; r < layout.rows.size(); ++r)
        for (int g = 0; g < layout.rows[r].glyphs; ++g)
            for (int y = 0; y < layout.cell; ++y)
                for (int x = 0; x < layout.cell; ++x) {
                    const int byte = layout.rows[r].firstByte + (g * layout.cell + y) * layout.rowBytes + x / 8;
                    f(static_cast<std::size_t>(byte), static_cast<std::uint8_t>(0x80 >> (x % 8)),
                      g * layout.cell + x, static_cast<int>(r) * layout.cell + y);
                }
}

}  // namespace

void exportFont(const Path& fnt, const Path& png)
{
    const std::vector<std::uint8_t> bytes = readBytes(fnt);
    const FontLayout layout = bytes.size() == kHangulFontBytes ? hangulLayout() : englishLayout();
    if (bytes.size() != layout.bytes)
        throw std::runtime_error(fnt.string() + ": " + std::to_string(bytes.size()) + " bytes, a font has " +
                                 std::to_string(kHangulFontBytes) + " (Hangul) or " + std::to_string(kEnglishFontBytes) +
                                 " (Latin)");
    datagen::IndexedImage image(layout.width(), layout.height(), kPaper);
    eachGlyphPixel(layout, [&](std::size_t byte, std::uint8_t bit, int x, int y) {
        if (bytes[byte] & bit) image.at(x, y) = kInk;
    });
    datagen::writeIndexedPng(png, image, inkOnPaper());
}

void importFont(const Path& png, const Path& fnt)
{
    const datagen::IndexedPng picture = datagen::readIndexedPng(png);
    const datagen::IndexedImage& image = picture.image;
    FontLayout layout = hangulLayout();
    if (image.width != layout.width() || image.height != layout.height()) layout = englishLayout();
    if (image.width != layout.width() || image.height != layout.height())
        throw std::runtime_error(png.string() + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                                 ", a Hangul sheet is " + std::to_string(hangulLayout().width()) + "x" +
                                 std::to_string(hangulLayout().height()) + " and a Latin one " +
                                 std::to_string(englishLayout().width()) + "x" + std::to_string(englishLayout().height()));
    // Every pixel must be paper or ink, and ink only inside a glyph's cell.
    std::vector<bool> inCell(image.pixels.size(), false);
    std::vector<std::uint8_t> bytes(layout.bytes, 0);
    eachGlyphPixel(layout, [&](std::size_t byte, std::uint8_t bit, int x, int y) {
        inCell[static_cast<std::size_t>(y * image.width + x)] = true;
        if (image.at(x, y) == kInk) bytes[byte] = static_cast<std::uint8_t>(bytes[byte] | bit);
    });
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t v = image.at(x, y);
            const std::string where = png.string() + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            if (v != kPaper && v != kInk) throw std::runtime_error(where + " is entry " + std::to_string(v) + ", a font has only paper (0) and ink (1)");
            if (v == kInk && !inCell[static_cast<std::size_t>(y * image.width + x)])
                throw std::runtime_error(where + ": ink outside every glyph's cell");
        }
    datagen::writeDataFile(fnt, bytes);
}

}  // namespace datapng
