// Why a file could not be read or written.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

struct FileError : std::runtime_error {
    enum class Kind {
        Unreachable,  // nothing is there, or the way to it is barred: no such file
        NotRegular,   // a directory, a device, a pipe or a socket
        TooLarge,     // over the size its reader takes
        Failed,       // the file is there, but reading or writing it failed
    };
    FileError(Kind why, const std::string& words) : std::runtime_error(words), kind(why) {}
    Kind kind;
};

}  // namespace platform
