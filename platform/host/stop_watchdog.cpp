#include "platform/stop_watchdog.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/machine.h"

namespace platform {

namespace {

inline constexpr auto kLook = std::chrono::milliseconds(50);
// Only a clock that stands still this long on end counts: the host's own
// work between two steps of the machine (a snapshot written, a slow or busy
// host) stops it for moments, and those must not move a headless run's end.
inline constexpr std::uint64_t kStuckNs = 500'000'000;
inline constexpr int kTimedOutStatus = 124;

}  // namespace

void watchHeadlessTimeout(std::uint64_t timeoutNs, std::uint64_t& clockNs)
{
    std::thread([timeoutNs, clock = std::atomic_ref<std::uint64_t>(clockNs)] {
        std::uint64_t last = clock.load(std::memory_order_relaxed);
        std::uint64_t stillNs = 0;
        for (;;) {
            std::this_thread::sleep_for(kLook);
            const std::uint64_t now = clock.load(std::memory_order_relaxed);
            stillNs = now == last ? stillNs + static_cast<std::uint64_t>(std::chrono::nanoseconds(kLook).count()) : 0;
            last = now;
            if (stillNs < kStuckNs || now + stillNs < timeoutNs) continue;
            if (now >= timeoutNs) return;  // the machine's own time-out is due at its next step
            std::fprintf(stderr, "DEMO_TIMEOUT: stopped after %llu ms (%llu of them with the machine's clock still)\n",
                         static_cast<unsigned long long>(timeoutNs / kNsPerMs),
                         static_cast<unsigned long long>(stillNs / kNsPerMs));
            requestStop(kTimedOutStatus);
            return;
        }
    }).detach();
}

}  // namespace platform
