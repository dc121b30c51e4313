// The one way the generator reads a source of its own (art/): a regular file
// of at most kMaxSourceBytes, or an exception naming the file and the reason.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace datagen {

inline constexpr std::size_t kMaxSourceBytes = 16 << 20;

std::string readSourceFile(const std::filesystem::path& path);

}  // namespace datagen
