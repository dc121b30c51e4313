// Checkpoints of a run in the window: forks of the process at safe points,
// each holding the machine and the program's memory as they were at its
// moment. Only a run started again on a state makes them, while it replays
// to its moment and before it opens its window: a fork of a process with its
// window open holds a copy of the display's connection that it can neither
// use nor close. A rewind to a moment hands the state to the newest
// checkpoint at or before it, which replays the rest, opens its own window
// and becomes the run; the process the run was started as waits for it and
// ends with its status (docs/timeline.md).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/state_file.h"

namespace platform {

// A checkpoint every this much machine time of a replay.
inline constexpr std::uint64_t kCheckpointEveryNs = 2'000'000'000;

// Forks a checkpoint at every kCheckpointEveryNs of machine time after
// `afterNs` and before `beforeNs`, each scheduled as a timed action whose
// `live` says whether it still holds (a checkpoint that goes on drops the
// ones of the run it came from). A checkpoint that is handed a state calls
// `goOn` with it, in its own process, at its moment.
void scheduleCheckpoints(std::uint64_t afterNs, std::uint64_t beforeNs, std::function<bool()> live,
                         std::function<void(const SavedState& state, bool paused)> goOn);

// Hands `state` to the newest checkpoint at or before its time, if there is
// one, to go on from there (paused if `paused`), and never returns then:
// this process ends, or (the one the shell waits for) waits for the run and
// ends with its status. False when there is none.
bool handToCheckpoint(const SavedState& state, bool paused);

}  // namespace platform
