// The one way the tools write a data file: all of it, under its name only
// once it is whole (a failed write leaves the file that was there), or an
// OutputError naming the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>

namespace datagen {

struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void writeDataFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace datagen
