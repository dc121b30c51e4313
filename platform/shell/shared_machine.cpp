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
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <thread>

#include "platform/machine.h"

namespace platform {

namespace {

// How long the program waits for the runner to take a recorded frame from a full ring.
inline constexpr auto kRecordedFrameWait = std::chrono::microseconds(100);

[[noreturn]] void cannotShare(const char* what)
{
    std::fprintf(stderr, "machine: cannot share the machine: %s: %s\n", what, std::strerror(errno));
    std::exit(2);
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

SharedShow& createSharedShow()
{
    // No close-on-exec: the programs the runner starts inherit the descriptor.
    const int fd = memfd_create("kavdemo-machine", 0);
    if (fd < 0) cannotShare("memfd_create");
    if (ftruncate(fd, sizeof(SharedShow)) != 0) cannotShare("ftruncate");
    void* memory = mapShow(fd);
    if (!memory) cannotShare("mmap");
    setenv(kSharedMachineVariable, std::to_string(fd).c_str(), 1);
    return *new (memory) SharedShow{};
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
                             "(kavdemo sets it for the programs it starts)\n", kSharedMachineVariable, value);
        std::exit(2);
    }
    void* memory = mapShow(fd);
    if (!memory) cannotShare("mmap");
    return static_cast<SharedShow*>(memory);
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
        const std::uint64_t n = sequence / 2;
        if (n == seen) return false;
        copyFrame(show.frames[n % 2], out);
        std::atomic_thread_fence(std::memory_order_acquire);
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
    while (written - show.recordedRead.load(std::memory_order_acquire) >= show.recorded.size()) {
        if (!show.recording.load(std::memory_order_acquire) || show.haltStatus.load(std::memory_order_acquire))
            return;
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
    for (; read != written; ++read) {
        const TimedFrame& slot = show.recorded[read % show.recorded.size()];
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
    for (; read != written; ++read) {
        const HostKeyPress press = show.keys[read % show.keys.size()];
        press.down ? pressKey(press.key) : releaseKey(press.key);
    }
    show.keysRead.store(read, std::memory_order_release);
}

std::int64_t steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace platform
