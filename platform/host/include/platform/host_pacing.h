// Pacing the machine against a real clock, for the hosts that run in real
// time (the window, the page): the period machine's costs are floors, so the
// machine never runs ahead of the real clock, and a host that fell far behind
// skips ahead rather than racing to catch up.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint64_t kPaceStepNs = 1'000'000;   // look at the real clock every machine ms
inline constexpr std::uint64_t kCatchUpNs = 100'000'000;  // further behind than this, skip ahead

enum class PaceAction : std::uint8_t {
    Run,        // on time: go on
    Sleep,      // ahead: wait until the real clock reaches the machine's
    SkipAhead,  // far behind: move the machine's clock on by `ns`
};

struct Pace {
    PaceAction action;
    std::uint64_t ns;  // Sleep: until this real time; SkipAhead: by this much
};

Pace pace(std::uint64_t machineNs, std::uint64_t realNs);

}  // namespace platform
