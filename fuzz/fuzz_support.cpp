#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace fuzz {

namespace {

// The bytes of MachineState outside video memory, the frame counter
// and the clock: all of it but what drawing and the passing of time change.
std::vector<std::uint8_t> outsideVideo()
{
    const platform::MachineState& m = platform::state();
    std::vector<std::uint8_t> out;
    const auto take = [&](const auto& part) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&part);
        out.insert(out.end(), p, p + sizeof part);
    };
    take(m.vga.mode);
    take(m.vga.refreshOn);
    take(m.vga.dac);
    take(m.vga.writeIndex);
    take(m.vga.phase);
    take(m.vga.latch);
    take(m.keyboard);
    take(m.controller);
    take(m.interrupts);
    take(m.bios);
    take(m.memory.freeMemory);
    take(m.clock.bootWallSeconds);
    return out;
}

std::filesystem::path& scratchDirectory()
{
    static auto* path = new std::filesystem::path;
    return *path;
}

// Removed when the run ends (libFuzzer ends it with exit, after its last
// input or its time); a finding is saved under -artifact_prefix, not here.
void removeScratchDirectory()
{
    std::error_code ignored;
    std::filesystem::current_path(scratchDirectory().parent_path(), ignored);
    std::filesystem::remove_all(scratchDirectory(), ignored);
}

void enterScratchDirectory()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/demofuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    require(::mkdtemp(name.data()) != nullptr, "cannot make a scratch directory");
    scratchDirectory() = name.data();
    std::atexit(removeScratchDirectory);
    require(::chdir(name.data()) == 0, "cannot enter the scratch directory");
}

}  // namespace

void copySeeds(const std::filesystem::path& data, const std::filesystem::path& out, std::string_view prefix,
               std::string_view suffix)
{
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(suffix))
            std::filesystem::copy_file(entry.path(), out / name, std::filesystem::copy_options::overwrite_existing);
    }
}

void freshMachine()
{
    platform::bootMachine();
    platform::advanceClock(100 * platform::kNsPerMs);
}

void writeFile(const char* name, std::span<const std::uint8_t> bytes)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name, "wb"), std::fclose);
    require(file != nullptr, "cannot write an input file");
    require(std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size(), "short write of an input file");
}

GuardedBuffer::GuardedBuffer(std::size_t size) : size_(size), bytes_(size + 2 * kGuard, kGuardByte) {}

bool GuardedBuffer::guardsIntact() const
{
    const auto intact = [](auto first, auto last) {
        return std::all_of(first, last, [](std::uint8_t b) { return b == kGuardByte; });
    };
    const auto begin = bytes_.begin();
    return intact(begin, begin + kGuard) &&
           intact(begin + static_cast<std::ptrdiff_t>(kGuard + size_), bytes_.end());
}

MachineOutsideVideo::MachineOutsideVideo() : before_(outsideVideo()) {}

bool MachineOutsideVideo::unchanged() const { return outsideVideo() == before_; }

bool sixBit(std::span<const std::uint8_t> palette)
{
    return std::all_of(palette.begin(), palette.end(), [](std::uint8_t c) { return c <= 63; });
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* data = std::getenv("FUZZ_SEEDS_DATA");
    const char* out = std::getenv("FUZZ_SEEDS_OUT");
    if (data && out) {
        std::filesystem::create_directories(out);
        fuzz::writeSeeds(data, out);
        std::exit(0);
    }
    fuzz::enterScratchDirectory();
    return 0;
}
