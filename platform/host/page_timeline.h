// The page's keys of the run's time, as the window's (window_timeline.h):
// the page hears Ctrl+F1 (rewind), Ctrl+F2 (fast-forward), Ctrl+F3 (speed),
// Ctrl+F4 (quit), Ctrl+F5 (save) and Ctrl+F6 (load), and their buttons, and
// hands them to the module as host keys named "host:WHAT", none of which
// reaches the PC.
// Loading is the page's: it ends the run and starts the program again on
// the state (DEMO_LOAD), which replays it in virtual time.
#pragma once

#include <string_view>

#include "platform/settings.h"

namespace platform {

// The run as the settings start it: a loaded state's run tells the page
// when it has reached the state's time (pageTurnTaken; in a show each module
// of the loaded run does, the first one counts).
void startPageTimeline(const Settings& settings);
// True when `code` (the page's name of a key) is one of these keys, done.
bool pageTimelineKey(std::string_view code);
// While the machine is paused: the rewind goes back to the last frame whole
// on the screen before this moment, where the loaded run pauses again. False
// for every other key.
bool pagePausedKey(std::string_view code);
// The page has its turn: after a load, the first says the load is done.
void pageTurnTaken();

}  // namespace platform
