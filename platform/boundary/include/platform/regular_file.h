// Reading a file named from outside: only a regular file is read (a pipe or a
// device could block or never end), it is opened without blocking, and no
// more than a cap is read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/file_error.h"

namespace platform {

// The whole of `path`, at most `maxBytes` of it. Throws FileError: its
// message is the reason alone ("not a regular file", "larger than N bytes",
// the system's words for an error), for the caller to put after the name.
std::string readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace platform
