// The shared show's memory, its frames and its key ring (shared_machine.h
// tells the design).
#include "platform/shared_machine.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <thread>

#include "platform/machine.h"
#include "platform/machine_check.h"
#include "platform/printable.h"
#include "platform/settings.h"

namespace platform {

namespace {

// The system refused the memory the show's programs share (EX_OSERR).
inline constexpr int kCannotShareStatus = 71;

// How long the program waits for the runner to take a recorded frame from a full ring.
inline constexpr auto kRecordedFrameWait = std::chrono::microseconds(100);
// The frame counter runs far short of where its arithmetic would wrap.
inline constexpr std::uint64_t kLatestFrameSequence = std::uint64_t{1} << 62;

// The runner of this process's show, as it was when the program attached.
pid_t& runnerPid()
{
    static pid_t pid = 0;
    return pid;
}

constexpr std::uint32_t fnv1a(std::initializer_list<std::size_t> values)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t value : values)
        for (int byte = 0; byte < 8; ++byte, value >>= 8) hash = (hash ^ static_cast<std::uint32_t>(value & 0xFF)) * 16777619u;
    return hash;
}

// Every part of the two structures, by size and place.
constexpr std::uint32_t kLayoutHash = fnv1a({
    sizeof(SharedShow), alignof(SharedShow), sizeof(MachineState), sizeof(SharedShowHeader),
    offsetof(SharedShow, machine), offsetof(SharedShow, script), offsetof(SharedShow, window),
    offsetof(SharedShow, frameSequence), offsetof(SharedShow, frames), offsetof(SharedShow, recording),
    offsetof(SharedShow, recorded), offsetof(SharedShow, recordedWritten), offsetof(SharedShow, recordedRead),
    offsetof(SharedShow, keys), offsetof(SharedShow, keysWritten), offsetof(SharedShow, keysRead),
    offsetof(SharedShow, haltStatus), offsetof(SharedShow, paused), offsetof(SharedShow, fastForward),
    offsetof(SharedShow, realStartNs),
    sizeof(DisplayFrame), sizeof(TimedFrame), sizeof(HostKeyPress), sizeof(ScriptProgress),
    offsetof(MachineState, speed), offsetof(MachineState, vga), offsetof(MachineState, monitor),
    offsetof(MachineState, keyboard), offsetof(MachineState, controller), offsetof(MachineState, interrupts),
    offsetof(MachineState, bios), offsetof(MachineState, statusPoll), offsetof(MachineState, clock),
    offsetof(MachineState, memory), sizeof(VgaState), sizeof(MonitorState), sizeof(KeyboardState),
    sizeof(ControllerState), sizeof(InterruptState), sizeof(BiosState), sizeof(ClockState), sizeof(MemoryState),
    sizeof(SpeedProfile), kKeyCount,
});

bool isFlag(std::uint8_t value) { return value <= 1; }

// A start of the show on the steady clock: not after now, nor so long before
// that the machine's clock would run past its latest time to catch up.
bool isShowStart(std::int64_t start)
{
    const std::int64_t now = steadyNowNs();
    return start <= now && static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(start) <= kLatestClockNs;
}

bool isFrameSize(const DisplayFrame& frame)
{
    return (frame.width == kFrameWidth && frame.height == kFrameHeight) ||
           (frame.width == kTextFrameWidth && frame.height == kTextFrameHeight);
}

// What the two rings, the flags and the runner's word hold, in range or not.
std::string exchangeFault(const SharedShow& show)
{
    const auto number = [](auto value) { return std::to_string(value); };
    if (!isFlag(show.window)) return "window is " + number(show.window);
    if (!isFlag(show.recording.load())) return "recording is " + number(show.recording.load());
    if (!isFlag(show.paused.load())) return "paused is " + number(show.paused.load());
    if (!isFlag(show.fastForward.load())) return "fastForward is " + number(show.fastForward.load());
    const std::int32_t halt = show.haltStatus.load();
    if (halt < 0 || halt > 255) return "haltStatus is " + number(halt) + " (0 to 255)";
    if (show.frameSequence.load() > kLatestFrameSequence) return "frameSequence is " + number(show.frameSequence.load());
    for (const DisplayFrame& frame : show.frames)
        if (!isFrameSize(frame)) return "a frame slot is " + number(frame.width) + "x" + number(frame.height);
    for (const TimedFrame& slot : show.recorded)
        if (!isFrameSize(slot.frame)) return "a recorded frame is " + number(slot.frame.width) + "x" + number(slot.frame.height);
    if (show.recordedWritten.load() - show.recordedRead.load() > show.recorded.size())
        return "the recorded frames' ring holds " + number(show.recordedWritten.load() - show.recordedRead.load());
    if (show.keysWritten.load() - show.keysRead.load() > show.keys.size())
        return "the key ring holds " + number(show.keysWritten.load() - show.keysRead.load());
    for (const HostKeyPress& press : show.keys)
        if (static_cast<std::size_t>(press.key) >= kKeyCount || !isFlag(press.down))
            return "the key ring holds key " + number(static_cast<int>(press.key)) + ", " + number(press.down);
    if (!isShowStart(show.realStartNs.load()))
        return "realStartNs is " + number(show.realStartNs.load()) + ", the steady clock " + number(steadyNowNs());
    return {};
}

[[noreturn]] void cannotShare(const char* what)
{
    std::fprintf(stderr, "machine: cannot share the machine: %s: %s\n", what, std::strerror(errno));
    std::exit(kCannotShareStatus);
}

// Only the pixels the frame's size covers (a graphics frame is a quarter of
// a text frame), never more than a frame holds: a copy torn by the writer is
// read again, but it must not run past the slot first.
void copyFrame(const DisplayFrame& from, DisplayFrame& to)
{
    to.width = from.width;
    to.height = from.height;
    const auto bytes = std::clamp<std::int64_t>(std::int64_t{to.width} * to.height * 3, 0,
                                                static_cast<std::int64_t>(to.rgb.size()));
    std::copy_n(from.rgb.begin(), bytes, to.rgb.begin());
}

void* mapShow(int fd)
{
    void* memory = mmap(nullptr, sizeof(SharedShow), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

}  // namespace

std::uint32_t sharedShowLayoutHash() { return kLayoutHash; }

std::string sharedShowFault(const SharedShow& show)
{
    const SharedShowHeader& header = show.header;
    if (header.magic != kSharedShowMagic) return "it is not a shared machine (no magic)";
    if (header.layoutVersion != kSharedShowLayoutVersion)
        return "its layout is version " + std::to_string(header.layoutVersion) + ", this build's " +
               std::to_string(kSharedShowLayoutVersion);
    if (header.size != sizeof(SharedShow))
        return "it says it has " + std::to_string(header.size) + " bytes, this build's has " +
               std::to_string(sizeof(SharedShow));
    if (header.layoutHash != kLayoutHash)
        return "its layout hash is " + std::to_string(header.layoutHash) + ", this build's " +
               std::to_string(kLayoutHash);
    if (const std::string fault = machineStateFault(show.machine); !fault.empty()) return "machine: " + fault;
    return exchangeFault(show);
}

void sharedMachineDamaged(const std::string& what)
{
    std::fflush(stdout);
    std::fprintf(stderr, "machine: the shared machine is damaged: %s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(kSharedMachineFaultStatus);
}

void endIfRunnerGone()
{
    if (getppid() == runnerPid()) return;
    std::fflush(stdout);
    std::fprintf(stderr, "machine: the show's runner is gone; the program ends with it\n");
    std::fflush(stderr);
    std::_Exit(kSharedMachineFaultStatus);
}

std::int32_t haltWord(const SharedShow& show)
{
    const std::int32_t status = show.haltStatus.load(std::memory_order_acquire);
    if (status < 0 || status > 255) sharedMachineDamaged("haltStatus is " + std::to_string(status));
    return status;
}

bool runnerFastForwards(const SharedShow& show)
{
    const std::uint8_t on = show.fastForward.load(std::memory_order_acquire);
    if (!isFlag(on)) sharedMachineDamaged("fastForward is " + std::to_string(on));
    return on != 0;
}

bool runnerPauses(const SharedShow& show)
{
    const std::uint8_t paused = show.paused.load(std::memory_order_acquire);
    if (!isFlag(paused)) sharedMachineDamaged("paused is " + std::to_string(paused));
    return paused != 0;
}

bool runnerRecords(const SharedShow& show)
{
    const std::uint8_t recording = show.recording.load(std::memory_order_acquire);
    if (!isFlag(recording)) sharedMachineDamaged("recording is " + std::to_string(recording));
    return recording != 0;
}

std::int64_t realStart(const SharedShow& show)
{
    const std::int64_t start = show.realStartNs.load(std::memory_order_relaxed);
    if (!isShowStart(start))
        sharedMachineDamaged("realStartNs is " + std::to_string(start));
    return start;
}

void checkMachineTakenBack(const SharedShow& show)
{
    if (const std::string fault = machineStateFault(show.machine); !fault.empty()) sharedMachineDamaged(fault);
}

SharedShow& createSharedShow()
{
    // No close-on-exec: the programs the runner starts inherit the descriptor.
    const int fd = memfd_create("kavdemo-machine", 0);
    if (fd < 0) cannotShare("memfd_create");
    if (ftruncate(fd, sizeof(SharedShow)) != 0) cannotShare("ftruncate");
    void* memory = mapShow(fd);
    if (!memory) cannotShare("mmap");
    setenv(kSharedMachineVariable, std::to_string(fd).c_str(), 1);
    SharedShow& show = *new (memory) SharedShow{};
    show.header.layoutHash = kLayoutHash;
    show.header.size = sizeof(SharedShow);
    return show;
}

SharedShow* sharedShowFromEnvironment()
{
    const char* value = std::getenv(kSharedMachineVariable);
    if (!value) return nullptr;
    const std::string_view text(value);
    int fd = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
    struct stat info {};
    if (error != std::errc{} || end != text.data() + text.size() || fstat(fd, &info) != 0 ||
        info.st_size != static_cast<off_t>(sizeof(SharedShow))) {
        std::fprintf(stderr, "machine: %s=%s names no machine of this build's shape "
                             "(kavdemo sets it for the programs it starts)\n", kSharedMachineVariable,
                     printable(value).c_str());
        std::exit(kUsageStatus);
    }
    void* memory = mapShow(fd);
    if (!memory) cannotShare("mmap");
    auto* show = static_cast<SharedShow*>(memory);
    if (const std::string fault = sharedShowFault(*show); !fault.empty()) {
        std::fprintf(stderr, "machine: %s=%s is refused: %s\n", kSharedMachineVariable, printable(value).c_str(),
                     fault.c_str());
        std::exit(kUsageStatus);
    }
    runnerPid() = getppid();
    return show;
}

void publishFrame(SharedShow& show, const DisplayFrame& frame)
{
    const std::uint64_t n = show.frameSequence.load(std::memory_order_relaxed) / 2 + 1;
    show.frameSequence.store(2 * n - 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    copyFrame(frame, show.frames[n % 2]);
    show.frameSequence.store(2 * n, std::memory_order_release);
}

bool latestFrame(const SharedShow& show, DisplayFrame& out, std::uint64_t& seen)
{
    for (;;) {
        const std::uint64_t sequence = show.frameSequence.load(std::memory_order_acquire);
        if (sequence > kLatestFrameSequence) sharedMachineDamaged("frameSequence is " + std::to_string(sequence));
        const std::uint64_t n = sequence / 2;
        if (n == seen) return false;
        copyFrame(show.frames[n % 2], out);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (!isFrameSize(out)) {
            if (show.frameSequence.load(std::memory_order_relaxed) != sequence) continue;  // torn: read again
            sharedMachineDamaged("a frame slot is " + std::to_string(out.width) + "x" + std::to_string(out.height));
        }
        // Frame n + 2, the next into this slot, starts at 2(n + 2) - 1.
        if (show.frameSequence.load(std::memory_order_relaxed) < 2 * (n + 2) - 1) {
            seen = n;
            return true;
        }
    }
}

void sendRecordedFrame(SharedShow& show, const DisplayFrame& frame, std::uint64_t atNs)
{
    const std::uint32_t written = show.recordedWritten.load(std::memory_order_relaxed);
    for (;;) {
        const std::uint32_t held = written - show.recordedRead.load(std::memory_order_acquire);
        if (held > show.recorded.size()) sharedMachineDamaged("the recorded frames' ring holds " + std::to_string(held));
        if (held < show.recorded.size()) break;
        if (!runnerRecords(show) || haltWord(show) != 0) return;
        endIfRunnerGone();
        std::this_thread::sleep_for(kRecordedFrameWait);
    }
    TimedFrame& slot = show.recorded[written % show.recorded.size()];
    slot.atNs = atNs;
    copyFrame(frame, slot.frame);
    show.recordedWritten.store(written + 1, std::memory_order_release);
}

bool takeRecordedFrames(SharedShow& show, const std::function<void(const DisplayFrame&, std::uint64_t atNs)>& take)
{
    const std::uint32_t written = show.recordedWritten.load(std::memory_order_acquire);
    std::uint32_t read = show.recordedRead.load(std::memory_order_relaxed);
    if (read == written) return false;
    if (written - read > show.recorded.size())
        sharedMachineDamaged("the recorded frames' ring holds " + std::to_string(written - read));
    for (; read != written; ++read) {
        const TimedFrame& slot = show.recorded[read % show.recorded.size()];
        if (!isFrameSize(slot.frame))
            sharedMachineDamaged("a recorded frame is " + std::to_string(slot.frame.width) + "x" +
                                 std::to_string(slot.frame.height));
        take(slot.frame, slot.atNs);
        show.recordedRead.store(read + 1, std::memory_order_release);
    }
    return true;
}

bool sendHostKey(SharedShow& show, HostKeyPress press)
{
    const std::uint32_t written = show.keysWritten.load(std::memory_order_relaxed);
    if (written - show.keysRead.load(std::memory_order_acquire) >= show.keys.size()) return false;
    show.keys[written % show.keys.size()] = press;
    show.keysWritten.store(written + 1, std::memory_order_release);
    return true;
}

void pressHostKeys(SharedShow& show)
{
    const std::uint32_t written = show.keysWritten.load(std::memory_order_acquire);
    std::uint32_t read = show.keysRead.load(std::memory_order_relaxed);
    if (written - read > show.keys.size()) sharedMachineDamaged("the key ring holds " + std::to_string(written - read));
    for (; read != written; ++read) {
        const HostKeyPress press = show.keys[read % show.keys.size()];
        if (static_cast<std::size_t>(press.key) >= kKeyCount || !isFlag(press.down))
            sharedMachineDamaged("the key ring holds key " + std::to_string(static_cast<int>(press.key)));
        takeHostKey(press.key, press.down);
    }
    show.keysRead.store(read, std::memory_order_release);
}

std::int64_t steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace platform
