// Reading a headless run's recording against its snapshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/recording.h"

// Machine times (whole ms), about 97 ms apart from `fromMs` on, at which a
// frame is on the glass whole: after its last row, before the next frame's
// first, and before the next frame's start rounds to that millisecond. A
// snapshot there and the recording's frame there are the same frame.
std::vector<std::uint64_t> timesBetweenFrames(std::uint64_t fromMs, std::uint64_t toMs, std::size_t count);

// The frame a recording shows at `ms` after its first; null before it.
const platform::RecordedFrame* frameAt(const platform::ReadRecording& recording, std::uint64_t ms);
