#include "demobase/data_files.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "demobase/keyboard.h"
#include "platform/dos.h"

namespace {

// The file's length, counted only as far as `limit`.
std::uint32_t lengthUpTo(dos::DosFile& file, std::uint32_t limit)
{
    std::array<std::uint8_t, 4096> chunk{};
    std::uint32_t total = 0;
    while (total < limit) {
        const std::size_t got = file.read(chunk);
        if (got == 0) break;
        total += static_cast<std::uint32_t>(got);
    }
    return total;
}

}  // namespace

int startupFailureStatus = 1;

void failStartup()
{
    if (newKBDIntInstalled()) restoreKBDInt();
    std::exit(startupFailureStatus);
}

void requireFile(const char* name, std::uint32_t bytesNeeded)
{
    dos::DosFile file(name, "rb");
    if (!file) {
        switch (file.failure()) {
        case dos::OpenFailure::NotAFile:
            std::fprintf(stderr, "%s: not a regular file (a directory, a device or a pipe)\n", name);
            break;
        case dos::OpenFailure::Unreadable:
            std::fprintf(stderr, "%s: cannot be opened for reading\n", name);
            break;
        default:
            std::fprintf(stderr,
                         "%s: missing (the program needs %lu bytes); the programs read their data files "
                         "from the data folder: build/data in a build (./demo runs them there), the "
                         "installed suite's, or the folder DEMO_DATA names\n",
                         name, static_cast<unsigned long>(bytesNeeded));
            break;
        }
        failStartup();
    }
    const std::uint32_t length = lengthUpTo(file, bytesNeeded);
    if (length < bytesNeeded) {
        std::fprintf(stderr, "%s: %lu bytes, the program needs %lu\n", name,
                     static_cast<unsigned long>(length), static_cast<unsigned long>(bytesNeeded));
        failStartup();
    }
}

std::span<std::uint8_t> requireMemory(const char* program, std::uint32_t bytes, const char* what)
{
    const std::span<std::uint8_t> block = dos::farmalloc(bytes);
    if (block.empty()) notEnoughMemory(program, bytes, what);
    return block;
}

void notEnoughMemory(const char* program, std::uint32_t bytes, const char* what)
{
    std::fprintf(stderr, "%s: not enough memory for the %lu-byte %s\n", program,
                 static_cast<unsigned long>(bytes), what);
    failStartup();
}
