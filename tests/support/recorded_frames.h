// Reading a headless run's recording against its snapshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/recording.h"

// Machine times (whole ms), about 97 ms apart from `fromMs` on, at which a
// frame is on the glass whole: after its last row, before the next frame's
// first, and before the next frame's start rounds to that millisecond. A
// snapshot there and the recording's frame there are the same frame.
std::vector<std::uint64_t> timesBetweenFrames(std::uint64_t fromMs, std::uint64_t toMs, std::size_t count);

// DEMO_SNAPSHOTS for a snapshot at each of `times`, into DIR/T.png.
std::string snapshotsAt(const std::vector<std::uint64_t>& times, const std::filesystem::path& dir);
// The times at which the recording does not show what the snapshot
// DIR/T.png shows (none: it shows the same frame at each).
std::vector<std::uint64_t> timesUnlikeSnapshots(const platform::ReadRecording& recording,
                                                const std::vector<std::uint64_t>& times, const std::filesystem::path& dir);
