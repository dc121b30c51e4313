// A whole program run, in process, reduced to what must never change when
// the host-side code gets faster: the machine time at which the program
// ended, and every frame the monitor showed on the way (each frame's start
// time is fixed by the display's timing, so the frames' count and content
// pin down what was on screen when). The end times were recorded before the
// host-side code was made faster; the frames were recorded again when the
// monitor came to scan row by row (a frame counts once its last row is taken,
// and is hashed as the colours the beam saw).
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "platform/speed.h"

struct RunRecord {
    std::uint64_t endNs = 0;
    std::uint64_t frames = 0;      // frames scanned out
    std::uint64_t framesHash = 0;  // FNV-1a over every scanned frame, then the display at the end
    bool operator==(const RunRecord&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RunRecord& r);

// Boots a machine at `speed`, plays `keys` (a DEMO_KEYS script) on its clock
// and runs `program` to its end in the current directory.
RunRecord recordRun(platform::SpeedName speed, const char* keys, const std::function<void()>& program);
