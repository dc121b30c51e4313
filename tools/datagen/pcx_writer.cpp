#include "datagen/pcx_writer.h"

#include <span>
#include <stdexcept>

#include "datagen/file_writer.h"
#include "demobase/pcx.h"

namespace datagen {

namespace {

constexpr int kDotsPerInch = 72;

void putByte(std::vector<std::uint8_t>& out, int value)
{
    out.push_back(static_cast<std::uint8_t>(value));
}

void putWord(std::vector<std::uint8_t>& out, int value)
{
    putByte(out, value & 0xFF);
    putByte(out, (value >> 8) & 0xFF);
}

void putHeader(std::vector<std::uint8_t>& out, const IndexedImage& image, const Palette8& palette)
{
    putByte(out, 10);  // ZSoft
    putByte(out, 5);   // version 3.0 and later: a 256-colour palette may follow the pixels
    putByte(out, 1);   // run-length coding
    putByte(out, 8);   // bits per pixel and plane
    putWord(out, 0);   // window: left, top, right, bottom
    putWord(out, 0);
    putWord(out, image.width - 1);
    putWord(out, image.height - 1);
    putWord(out, kDotsPerInch);
    putWord(out, kDotsPerInch);
    // The 16-colour header palette, for readers that only know EGA pictures.
    for (std::size_t i = 0; i < 16; ++i) {
        putByte(out, palette[i].r);
        putByte(out, palette[i].g);
        putByte(out, palette[i].b);
    }
    putByte(out, 0);  // reserved
    putByte(out, 1);  // planes
    putWord(out, image.width);  // bytes per line
    putWord(out, 1);            // palette info: colour
    putWord(out, image.width);  // screen size the picture was made for
    putWord(out, image.height);
    out.resize(kPcxHeaderBytes, 0);
}

// Runs stop at the end of the row: readers that decode line by line
// must find every scan line complete in itself.
void putRow(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> row)
{
    std::size_t x = 0;
    while (x < row.size()) {
        const std::uint8_t value = row[x];
        std::size_t run = 1;
        while (x + run < row.size() && run < kPcxMaxRun && row[x + run] == value) {
            ++run;
        }
        // A lone value below 0xC0 stands for itself; anything else needs a header.
        if (run > 1 || (value & kPcxRunFlag) == kPcxRunFlag) {
            putByte(out, kPcxRunFlag | static_cast<int>(run));
        }
        putByte(out, value);
        x += run;
    }
}

}  // namespace

IndexedImage::IndexedImage(int w, int h, std::uint8_t fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill)
{
}

std::uint8_t& IndexedImage::at(int x, int y)
{
    return pixels.at(static_cast<std::size_t>(y * width + x));
}

std::uint8_t IndexedImage::at(int x, int y) const
{
    return pixels.at(static_cast<std::size_t>(y * width + x));
}

std::vector<std::uint8_t> encodePcx(const IndexedImage& image, const Palette8& palette)
{
    if (image.width <= 0 || image.height <= 0 || image.width > 0xFFFF || image.height > 0xFFFF
        || image.width % 2 != 0) {
        throw std::invalid_argument("PCX: the width must be even and both sides 1..65535");
    }
    std::vector<std::uint8_t> out;
    putHeader(out, image, palette);
    const std::span<const std::uint8_t> pixels{image.pixels};
    const auto rowBytes = static_cast<std::size_t>(image.width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        putRow(out, pixels.subspan(y * rowBytes, rowBytes));
    }
    putByte(out, kPcxPaletteMarker);
    for (const Rgb8& entry : palette) {
        putByte(out, entry.r);
        putByte(out, entry.g);
        putByte(out, entry.b);
    }
    return out;
}

void writePcx(const std::filesystem::path& file, const IndexedImage& image,
              const Palette8& palette)
{
    writeDataFile(file, encodePcx(image, palette));
}

}  // namespace datagen
