#include "datagen/source_file.h"

#include <stdexcept>

#include "platform/printable.h"
#include "platform/regular_file.h"

namespace datagen {

std::string readSourceFile(const std::filesystem::path& path)
{
    try {
        return platform::readRegularFile(path, kMaxSourceBytes);
    } catch (const platform::FileError& e) {
        throw std::invalid_argument(platform::printable(path.string()) + ": cannot be read: " + e.what());
    }
}

}  // namespace datagen
