#include "platform/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace platform {

bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb)
{
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || rgb.size() != w * h * 3) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Encoded in memory first and written with one call, so that whoever
    // watches for the file never finds it half written.
    png_alloc_size_t size = 0;
    const auto stride = static_cast<png_int_32>(w * 3);
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), stride, nullptr) == 0) return false;
    std::vector<std::uint8_t> png(size);
    const bool encoded = png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), stride, nullptr) != 0;
    png_image_free(&image);
    if (!encoded) return false;

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    return std::fwrite(png.data(), 1, size, file.get()) == size;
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

std::vector<std::uint8_t> frameToRgb(const DisplayFrame& frame)
{
    const std::span<const std::uint8_t> pixels = frame.pixels();
    return {pixels.begin(), pixels.end()};
}

std::vector<std::uint8_t> screenshotRgb(const DisplayFrame& frame)
{
    const std::span<const std::uint8_t> small = frame.pixels();
    std::vector<std::uint8_t> big(static_cast<std::size_t>(kScreenshotWidth) * kScreenshotHeight * 3);
    std::size_t out = 0;
    for (int y = 0; y < kScreenshotHeight; ++y) {
        const auto row = static_cast<std::size_t>(y * frame.height / kScreenshotHeight * frame.width);
        for (int x = 0; x < kScreenshotWidth; ++x) {
            const std::size_t in = (row + static_cast<std::size_t>(x * frame.width / kScreenshotWidth)) * 3;
            big[out++] = small[in];
            big[out++] = small[in + 1];
            big[out++] = small[in + 2];
        }
    }
    return big;
}

}  // namespace platform
