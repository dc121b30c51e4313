// Where a rewind lands: a moment at which a frame stands whole on the
// monitor (the beam has taken its last row and not yet the next frame's
// first), so that the first picture after it is one the run showed.
#pragma once

#include <cstdint>

#include "platform/vga_timing.h"

namespace platform {

// A held rewind key goes back this much machine time a step.
inline constexpr std::uint64_t kRewindStepNs = 1'000'000'000;

// The last moment before `ns` at which a whole frame is on the monitor:
// the nanosecond before the beam starts the frame it is in at `ns`; 0 (the
// machine's boot) in the first frame.
constexpr std::uint64_t wholeFrameBefore(std::uint64_t ns)
{
    const std::uint64_t frame = frameAt(ns);
    return frame == 0 ? 0 : frameStartNs(frame) - 1;
}

// Where a step of the held rewind key lands from `ns`: the last whole frame
// a step back or earlier.
constexpr std::uint64_t rewindStepFrom(std::uint64_t ns)
{
    return ns < kRewindStepNs ? 0 : wholeFrameBefore(ns - kRewindStepNs + 1);
}

}  // namespace platform
