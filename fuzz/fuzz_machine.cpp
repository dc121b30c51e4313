// A show's shared machine, damaged: a valid one (its header made, the machine
// booted) with the input's patches laid over it, each 5 bytes:
//   part (the header, the machine, the flags and counters between the machine
//   and the frames, the two frame slots' sizes, the recorded frames' sizes,
//   the key ring to the end) | offset in the part (3 bytes, little-endian,
//   taken modulo its size) | the byte
// It is checked as a program checks it when it attaches; one that passes is
// run as a program's first frames run (the mode kept or set, its keyboard
// driver installed, frames waited for and drawn, the driver taken out
// again), with both sides of the show at the end of each frame: the
// program's (the frame published, the window's keys pressed, the runner's
// word and flags read, the frame recorded while the flag says so) and the
// runner's (the latest frame and the recorded frames taken); then the
// machine is taken back. Nothing may read or write out of bounds, hang, or
// leave a machine that fails the check. The window's real-time pacing is not
// run (it would wait on the wall clock).
#include <algorithm>
#include <array>
#include <cstddef>
#include <fstream>
#include <utility>
#include <vector>
#include <new>

#include "demobase/keyboard.h"
#include "demobase/palette.h"
#include "demobase/video.h"
#include "fuzz_support.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/machine_check.h"
#include "platform/shared_machine.h"

namespace {

using platform::SharedShow;

struct Part {
    std::size_t offset;
    std::size_t size;
};

const std::array<Part, 6> kParts{{
    {offsetof(SharedShow, header), sizeof(platform::SharedShowHeader)},
    {offsetof(SharedShow, machine), sizeof(platform::MachineState)},
    {offsetof(SharedShow, script), offsetof(SharedShow, frames) - offsetof(SharedShow, script)},
    {offsetof(SharedShow, frames), 0},  // the width and height of each slot
    {offsetof(SharedShow, recorded), 0},
    {offsetof(SharedShow, keys), sizeof(SharedShow) - offsetof(SharedShow, keys)},
}};

// The bytes of a frame's width and height, of slot `n` among `frames`.
std::size_t frameSizeByte(std::size_t base, std::size_t stride, std::size_t slots, std::size_t at)
{
    constexpr std::size_t kSizeBytes = offsetof(platform::DisplayFrame, rgb);
    const std::size_t slot = at / kSizeBytes % slots;
    return base + slot * stride + at % kSizeBytes;
}

std::size_t patchOffset(std::uint8_t part, std::size_t at)
{
    switch (part % kParts.size()) {
    case 3: return frameSizeByte(offsetof(SharedShow, frames), sizeof(platform::DisplayFrame), 2, at);
    case 4:
        return frameSizeByte(offsetof(SharedShow, recorded) + offsetof(platform::TimedFrame, frame),
                             sizeof(platform::TimedFrame), std::tuple_size_v<decltype(SharedShow::recorded)>, at);
    default: {
        const Part& p = kParts[part % kParts.size()];
        return p.offset + at % p.size;
    }
    }
}

SharedShow& freshShow()
{
    static auto* memory = static_cast<SharedShow*>(::operator new(sizeof(SharedShow)));
    static bool made = false;
    if (made) memory->~SharedShow();
    made = true;
    SharedShow& show = *new (memory) SharedShow{};
    show.header.layoutHash = platform::sharedShowLayoutHash();
    show.header.size = sizeof(SharedShow);
    show.realStartNs.store(platform::steadyNowNs());
    platform::attachMachine(show.machine);
    fuzz::freshMachine();
    return show;
}

// The end of a frame, for the program and then for the runner.
void bothSides(SharedShow& show)
{
    platform::publishFrame(show, platform::shownFrame());
    platform::pressHostKeys(show);
    static_cast<void>(platform::haltWord(show));
    static_cast<void>(platform::runnerPauses(show));
    const auto take = [](const platform::DisplayFrame& frame, std::uint64_t) {
        fuzz::require(frame.pixels().size() <= frame.rgb.size(), "a recorded frame larger than a frame");
    };
    // The runner takes what is waiting first, so that the ring has room.
    platform::takeRecordedFrames(show, take);
    if (platform::runnerRecords(show)) platform::sendRecordedFrame(show, platform::shownFrame(), platform::nowNs());
    platform::DisplayFrame latest;
    std::uint64_t seen = 0;
    platform::latestFrame(show, latest, seen);
    platform::takeRecordedFrames(show, take);
}

// A program's first frames, as the programs begin.
void firstFrames()
{
    keepOrSet320x200x256();
    setNewKBDInt();
    for (std::uint8_t n = 0; n < 3; ++n) {
        waitFreshRetrace();
        setRGB(n, 63, n, 0);
        bar(static_cast<std::int16_t>(n * 10), 0, 10, 10, n);
        keyStatusCheck();
        static_cast<void>(dos::kbhit());
    }
    restoreKBDInt();
}

// One patch as the input lays it out.
void addPatch(std::vector<std::uint8_t>& input, std::uint8_t part, std::uint32_t at, std::uint8_t value)
{
    input.insert(input.end(), {part, static_cast<std::uint8_t>(at), static_cast<std::uint8_t>(at >> 8),
                               static_cast<std::uint8_t>(at >> 16), value});
}

}  // namespace

// No patch; the graphics mode; a key pressed in the window's ring; a frame
// slot of the text screen's size.
void fuzz::writeSeeds(const std::filesystem::path&, const std::filesystem::path& out)
{
    constexpr auto kMode = offsetof(platform::MachineState, vga) + offsetof(platform::VgaState, mode);
    constexpr auto kKeysWritten = offsetof(SharedShow, keysWritten) - offsetof(SharedShow, keys);
    std::vector<std::vector<std::uint8_t>> seeds(4);
    addPatch(seeds[1], 1, kMode, 0x13);
    addPatch(seeds[2], 5, 0, 1);
    addPatch(seeds[2], 5, 1, 1);
    addPatch(seeds[2], 5, kKeysWritten, 1);
    for (const auto& [at, value] : {std::pair{0u, 0x80}, {1u, 0x02}, {4u, 0x90}, {5u, 0x01}})
        addPatch(seeds[3], 3, at, static_cast<std::uint8_t>(value));
    for (std::size_t n = 0; n < seeds.size(); ++n)
        std::ofstream(out / ("patches" + std::to_string(n)), std::ios::binary)
            .write(reinterpret_cast<const char*>(seeds[n].data()), static_cast<std::streamsize>(seeds[n].size()));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SharedShow& show = freshShow();
    auto* bytes = reinterpret_cast<std::uint8_t*>(&show);
    for (std::size_t i = 0; i + 5 <= size; i += 5) {
        const std::size_t at = data[i + 1] | std::size_t{data[i + 2]} << 8 | std::size_t{data[i + 3]} << 16;
        bytes[patchOffset(data[i], at)] = data[i + 4];
    }
    if (!platform::sharedShowFault(show).empty()) return 0;

    platform::attachMachine(show.machine);
    platform::attachHost({{}, {}, [&show] { bothSides(show); }});
    firstFrames();
    fuzz::require(platform::machineStateFault(show.machine).empty(), "the machine left a state out of range");
    return 0;
}
