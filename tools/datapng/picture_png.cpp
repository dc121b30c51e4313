// The pictures (PCX) and the palette file.
#include <stdexcept>
#include <string>

#include "data_access.h"
#include "datagen/file_writer.h"
#include "datagen/indexed_png.h"
#include "datagen/palette_file.h"
#include "datagen/pcx_writer.h"
#include "demobase/palette.h"
#include "demobase/pcx.h"
#include "formats.h"

namespace datapng {

namespace {

constexpr int kPaletteSide = 16;

datagen::IndexedPng readSized(const Path& png, int width, int height, const std::string& what)
{
    datagen::IndexedPng picture = datagen::readIndexedPng(png);
    if (picture.image.width != width || picture.image.height != height)
        throw std::runtime_error(png.string() + ": " + std::to_string(picture.image.width) + "x" +
                                 std::to_string(picture.image.height) + ", " + what + " is " +
                                 std::to_string(width) + "x" + std::to_string(height));
    return picture;
}

}  // namespace

void exportPcx(const Path& pcx, const Path& png)
{
    datagen::IndexedImage image(kPcxWidth, kPcxHeight);
    const std::vector<std::uint8_t> bytes = readBytes(pcx);
    if (bytes.size() < kPcxHeaderBytes + 1 + kPaletteBytes) throw std::runtime_error(pcx.string() + ": too short for a PCX picture");
    {
        const InFileDirectory in(pcx);
        if (::pcx(in.name().c_str(), image.pixels) != 0) throw std::runtime_error(pcx.string() + ": cannot be opened");
    }
    // The loader keeps six bits of each component; the file's own eight are its last 768 bytes.
    const auto palette = std::span(bytes).last(kPaletteBytes);
    datagen::writeIndexedPng(png, image, datagen::paletteOf(palette));
}

void importPcx(const Path& png, const Path& pcx)
{
    const datagen::IndexedPng picture = readSized(png, kPcxWidth, kPcxHeight, "a PCX picture");
    datagen::writeDataFile(pcx, datagen::encodePcx(picture.image, picture.palette));
}

void exportPalette(const Path& pal, const Path& png)
{
    datagen::IndexedImage image(kPaletteSide, kPaletteSide);
    for (std::size_t n = 0; n < image.pixels.size(); ++n) image.pixels[n] = static_cast<std::uint8_t>(n);
    datagen::writeIndexedPng(png, image, readPalette(pal));
}

void importPalette(const Path& png, const Path& pal)
{
    const datagen::IndexedPng picture = readSized(png, kPaletteSide, kPaletteSide, "a palette");
    for (std::size_t n = 0; n < picture.image.pixels.size(); ++n)
        if (picture.image.pixels[n] != n)
            throw std::runtime_error(png.string() + ": pixel (" + std::to_string(n % kPaletteSide) + ", " +
                                     std::to_string(n / kPaletteSide) + ") must be entry " + std::to_string(n) +
                                     "; change the colours, not the pixels");
    datagen::writeDataFile(pal, datagen::paletteFile(picture.palette));
}

}  // namespace datapng
