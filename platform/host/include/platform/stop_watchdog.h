// DEMO_TIMEOUT headless counts machine time, and a program that spins
// without touching the machine lets none pass. The watchdog counts the real
// time during which the machine's clock stands still as well, so the
// time-out comes whatever the program does.
#pragma once

#include <cstdint>

namespace platform {

// From now on, in a thread of its own: once the machine's clock (`clockNs`,
// written by the thread that runs the machine) and the real time it has
// stood still add up to `timeoutNs`, the time-out is told of and the
// program stopped with status 124 (requestStop).
void watchHeadlessTimeout(std::uint64_t timeoutNs, std::uint64_t& clockNs);

}  // namespace platform
