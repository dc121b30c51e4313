#include "datagen/indexed_png.h"

#include <png.h>

#include <array>
#include <stdexcept>
#include <string>

#include "datagen/file_writer.h"
#include "datagen/source_file.h"

namespace datagen {

namespace {

constexpr std::size_t kEntries = 256;

std::runtime_error failure(const std::filesystem::path& path, const std::string& what)
{
    return std::runtime_error(path.string() + ": " + what);
}

}  // namespace

void writeIndexedPng(const std::filesystem::path& path, const IndexedImage& image, const Palette8& palette,
                     std::optional<std::uint8_t> clear)
{
    std::array<std::uint8_t, kEntries * 4> colourmap{};
    for (std::size_t i = 0; i < kEntries; ++i) {
        colourmap[i * 4] = palette[i].r;
        colourmap[i * 4 + 1] = palette[i].g;
        colourmap[i * 4 + 2] = palette[i].b;
        colourmap[i * 4 + 3] = clear == i ? 0 : 255;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA_COLORMAP;
    png.colormap_entries = kEntries;
    png_alloc_size_t size = 0;
    bool encoded = png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), image.width,
                                             colourmap.data()) != 0;
    std::vector<std::uint8_t> bytes(size);
    encoded = encoded && png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), image.width,
                                                   colourmap.data()) != 0;
    const std::string why = png.message;
    png_image_free(&png);
    if (!encoded) throw failure(path, "cannot encode the PNG (" + why + ")");
    bytes.resize(size);
    writeDataFile(path, bytes);
}

IndexedPng readIndexedPng(const std::filesystem::path& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const std::string bytes = readSourceFile(path);
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0)
        throw failure(path, std::string("not a readable PNG (") + png.message + ")");
    if ((png.format & PNG_FORMAT_FLAG_COLORMAP) == 0) {
        png_image_free(&png);
        throw failure(path, "not an indexed PNG: save it in indexed (palette) mode, keeping the palette's order");
    }
    png.format = PNG_FORMAT_RGBA_COLORMAP;
    IndexedPng result{IndexedImage(static_cast<int>(png.width), static_cast<int>(png.height)), {}, {}};
    std::array<std::uint8_t, kEntries * 4> colourmap{};
    if (png_image_finish_read(&png, nullptr, result.image.pixels.data(), static_cast<png_int_32>(png.width),
                              colourmap.data()) == 0)
        throw failure(path, std::string("cannot read the PNG (") + png.message + ")");
    for (std::size_t i = 0; i < kEntries; ++i) {
        result.palette[i] = {colourmap[i * 4], colourmap[i * 4 + 1], colourmap[i * 4 + 2]};
        if (colourmap[i * 4 + 3] == 0 && !result.clear) result.clear = static_cast<std::uint8_t>(i);
    }
    return result;
}

}  // namespace datagen
