// The one way the tools write a data file: all of it, or an exception
// naming the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace datagen {

void writeDataFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace datagen
