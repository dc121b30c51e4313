// The hosts that run a program's machine: an SDL2 window in real time, or
// headless in virtual time. Both play key scripts and take snapshots.
#pragma once

#include <string>

#include "platform/settings.h"

namespace platform {

// Boot the machine for a program and attach the host the settings choose.
// Exits with a message when a setting cannot be honoured.
void startHost(const Settings& settings, const std::string& programName);
// The program has ended: the final snapshot, the keyboard restored, the window closed.
void stopHost();

// The window host; false when no window can be opened.
bool startWindow(const Settings& settings, const std::string& programName);
void stopWindow();

}  // namespace platform
