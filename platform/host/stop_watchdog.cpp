#include "platform/stop_watchdog.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/machine.h"

namespace platform {

namespace {

inline constexpr auto kLook = std::chrono::milliseconds(50);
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
            if (now == last) stillNs += std::chrono::nanoseconds(kLook).count();
            last = now;
            if (now + stillNs < timeoutNs) continue;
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
