// Writing a file whole or not at all: the bytes go to a file of no name (or a
// hidden temporary one) in the target's directory, and only when every byte
// is written and the file closed without an error does it take the target's
// name. A failed write, a full disk or a kill leaves the old file or nothing.
#pragma once

#include <sysexits.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_error.h"

namespace platform {

// Whether a file was written, and if not, why not.
struct Written {
    std::string failure;
    explicit operator bool() const { return failure.empty(); }
};

// Throws FileError with the reason alone.
void writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
void writeFileAtomically(const std::filesystem::path& target, std::string_view text);

// The exit status of a run whose output (a snapshot, a recording, a data
// file) could not be written (EX_IOERR, 74).
inline constexpr int kOutputFailedStatus = EX_IOERR;

}  // namespace platform
