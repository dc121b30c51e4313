#include "datagen/file_writer.h"

#include <stdexcept>

#include "platform/atomic_file.h"
#include "platform/printable.h"

namespace datagen {

void writeDataFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    try {
        platform::writeFileAtomically(path, bytes);
    } catch (const platform::FileError& e) {
        throw OutputError(platform::printable(path.string()) + ": cannot be written: " + e.what());
    }
}

}  // namespace datagen
