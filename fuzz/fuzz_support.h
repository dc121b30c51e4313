// What every fuzz target shares: a scratch directory of its own as the
// current directory (the loaders read files from there), the input written
// as a data file, and the checks that drawing left the machine alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace fuzz {

// Stop the run with a finding: libFuzzer saves the input that led here.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

inline void require(bool ok, const char* what)
{
    if (!ok) fail(what);
}

// A freshly booted machine whose devices have settled (the keyboard's
// self-test reply is in and taken), so that only the code under test
// changes its state from here.
void freshMachine();

// Every target runs in a fresh directory under TMPDIR (or /tmp) of its own,
// made its current directory before the first input (LLVMFuzzerInitialize,
// in fuzz_support.cpp) and removed when the run ends.

// The inputs a target starts from, made of the generated data files in
// `data` and written into the folder `out`: each target defines its own.
// Run with FUZZ_SEEDS_DATA=DATA FUZZ_SEEDS_OUT=OUT, a target writes them and
// ends (scripts/fuzz.sh gathers the seeds so).
void writeSeeds(const std::filesystem::path& data, const std::filesystem::path& out);
// Copies into `out` each file of `data` whose name starts with `prefix` and
// ends with `suffix`.
void copySeeds(const std::filesystem::path& data, const std::filesystem::path& out, std::string_view prefix,
               std::string_view suffix);

// Write `bytes` to `name` in the current directory.
void writeFile(const char* name, std::span<const std::uint8_t> bytes);

// A buffer with guard bytes on both sides: a write past either end of
// `inside()` shows as a changed guard.
class GuardedBuffer {
public:
    explicit GuardedBuffer(std::size_t size);
    std::span<std::uint8_t> inside() { return std::span(bytes_).subspan(kGuard, size_); }
    bool guardsIntact() const;

private:
    static constexpr std::size_t kGuard = 4096;
    static constexpr std::uint8_t kGuardByte = 0xA5;
    std::size_t size_;
    std::vector<std::uint8_t> bytes_;
};

// Everything the machine holds apart from video memory and the clock (which
// moves as work is charged), kept to compare after drawing.
class MachineOutsideVideo {
public:
    MachineOutsideVideo();
    bool unchanged() const;

private:
    std::vector<std::uint8_t> before_;
};

// Every palette entry a 6-bit DAC intensity.
bool sixBit(std::span<const std::uint8_t> palette);

}  // namespace fuzz
