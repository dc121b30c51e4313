#include "datagen/palette_file.h"

#include <stdexcept>

#include "demobase/palette.h"

namespace datagen {

static_assert(std::tuple_size_v<Palette8> * 3 == kPaletteBytes);

std::vector<std::uint8_t> paletteFile(const Palette8& palette)
{
    std::vector<std::uint8_t> bytes;
    for (const Rgb8& c : palette) bytes.insert(bytes.end(), {c.r, c.g, c.b});
    return bytes;
}

Palette8 paletteOf(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kPaletteBytes) throw std::invalid_argument("a palette is 768 bytes");
    Palette8 palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    return palette;
}

}  // namespace datagen
