#include "platform/png.h"

#include <png.h>

#include "platform/atomic_file.h"

namespace platform {

Written writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb)
{
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || rgb.size() != w * h * 3) return {"no picture to write"};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    const auto stride = static_cast<png_int_32>(w * 3);
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), stride, nullptr) == 0)
        return {"cannot encode the picture"};
    std::vector<std::uint8_t> png(size);
    const bool encoded = png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), stride, nullptr) != 0;
    png_image_free(&image);
    if (!encoded) return {"cannot encode the picture"};
    png.resize(size);
    try {
        writeFileAtomically(path, png);
    } catch (const FileError& e) {
        return {e.what()};
    }
    return {};
}

RgbPicture readPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    image.format = PNG_FORMAT_RGB;
    RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                       std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    return picture;
}

}  // namespace platform
