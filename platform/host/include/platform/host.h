// The hosts that run a program's machine: an SDL2 window in real time, or
// headless in virtual time. Both play key scripts and take snapshots.
#pragma once

#include <string>

#include "platform/settings.h"

namespace platform {

// The exit status of a run whose snapshot (DEMO_SNAPSHOT, DEMO_SNAPSHOTS) or
// recording could not be written (EX_IOERR).
inline constexpr int kSnapshotFailedStatus = 74;

// Boot the machine for a program and attach the host the settings choose.
// Exits with a message when a setting cannot be honoured.
void startHost(const Settings& settings, const std::string& programName);
// The program has ended: the final snapshot, the recording saved, the keyboard
// restored, the window closed.
void stopHost();

// The window host; returns why not when no window can be opened (empty when open).
// It opens on whatever video driver SDL chose, the invisible ones included.
std::string startWindow(const Settings& settings, const std::string& programName);
// The open window's SDL video driver when it is one that shows nothing
// (offscreen, dummy: SDL falls back to them when no display can be reached), else empty.
std::string hiddenWindowDriver();
// The program has ended on a text screen it printed on: the window stays on
// it, the machine's clock running on so the cursor blinks, until a key is
// pressed, the window is closed, the run is stopped or DEMO_TIMEOUT's real
// time is up.
void holdWindowOnTextEnding();
void stopWindow();

}  // namespace platform
