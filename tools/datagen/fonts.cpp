#include <fstream>
#include <span>
#include <stdexcept>

#include "datagen/font_english.h"
#include "datagen/font_hangul.h"
#include "datagen/generators.h"

namespace datagen {

namespace {

void writeImage(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void writeFonts(const std::filesystem::path& dir)
{
    writeImage(dir / "HANGUL.FNT", hangulFontImage());
    writeImage(dir / "ENGLISH.FNT", englishFontImage());
}

}  // namespace datagen
