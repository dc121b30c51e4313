#include "data_access.h"

#include <stdexcept>

#include "datagen/palette_file.h"
#include "datagen/source_file.h"
#include "demobase/palette.h"
#include "platform/machine.h"

namespace datapng {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path)
{
    const std::string bytes = datagen::readSourceFile(path);
    return {bytes.begin(), bytes.end()};
}

datagen::Palette8 readPalette(const std::filesystem::path& pal)
{
    const std::vector<std::uint8_t> bytes = readBytes(pal);
    if (bytes.size() != kPaletteBytes)
        throw std::runtime_error(pal.string() + ": " + std::to_string(bytes.size()) + " bytes, a palette has 768");
    return datagen::paletteOf(bytes);
}

InFileDirectory::InFileDirectory(const std::filesystem::path& file)
    : previous_(std::filesystem::current_path()), name_(file.filename().string())
{
    if (!std::filesystem::exists(file)) throw std::runtime_error(file.string() + ": no such file");
    std::filesystem::current_path(file.parent_path());
    platform::bootMachine();
}

InFileDirectory::~InFileDirectory() { std::filesystem::current_path(previous_); }

}  // namespace datapng
