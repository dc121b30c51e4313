// A run its window started again on a state (a rewind, Ctrl+F6): what the
// run before leaves it in its environment. The headless host asks too, so
// this is no part of the window host's module.
#pragma once

namespace platform {

// The next process is such a run, paused when its load is done if `paused`.
void markRestart(bool paused);
// Whether this process is a run started again on a state by its window.
bool restartedOnState();
// This run, started again on a state, pauses when its load is done.
void pauseAfterLoad();
// A run restarted by a rewind while paused pauses when its load is done
// (the window's settings); this says whether this run is one, once.
bool pauseWhenLoaded();

}  // namespace platform
