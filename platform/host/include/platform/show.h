// The hosts of a show on one shared machine (shared_machine.h tells the
// design): the runner's, which holds the one window (or runs headless) and
// the recording for the whole show, and the host of a program it starts.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/settings.h"
#include "platform/shared_machine.h"

namespace platform {

// ---- The runner ---------------------------------------------------------------
// A new shared machine, booted, with the runner's host on it as a program
// would have it (the window or headless, DEMO_TIMEOUT, the key script and
// snapshots in show time). stopHost ends it as a program's: DEMO_SNAPSHOT
// taken, and a window left on a text screen holds until a key or its close.
// Exits with a message when a setting cannot be honoured.
void startShow(const Settings& settings);
// Hands the machine to a program: `start` starts it (its pid, or -1 when it
// could not be started) and the runner waits for its end, its window showing
// the program's frames under the program's name and sending it the keys.
// The runner then runs the machine again. Returns the wait status, or -1.
int runShowProgram(const std::string& name, const std::function<pid_t()>& start);

// ---- A program of the show ---------------------------------------------------
// In the runner's window the program's machine runs in real time against the
// show's clock and publishes its frames; the window's keys and word reach it
// at safe points. While the runner records, its frames go to the recording.
void runInShow(SharedShow& show);

}  // namespace platform
