// What the runner's host (show_runner.cpp) shares with a program's (host.cpp).
#pragma once

#include <string>

#include "platform/settings.h"
#include "platform/shared_machine.h"

namespace platform {

// The host the settings choose, on the machine as booted: the window (true)
// or headless; the script played from `progress`. Exits with a message when
// a setting cannot be honoured.
bool startOwnHost(const Settings& settings, const std::string& programName, ScriptProgress& progress);
// DEMO_TIMEOUT in machine time (not in a window, which keeps it in real
// time), and the script's events from `progress` on.
void scheduleTimedEvents(const Settings& settings, ScriptProgress& progress, bool inWindow);

#ifdef __EMSCRIPTEN__
struct PageShow;
// A program of a show in the page: it goes on with the show the page copied
// into `show`, playing the script from where the show stands.
void joinPageShow(PageShow& show);
// The runner's canvas showed another module's frames meanwhile: the next
// present paints whatever the frame is.
void canvasShownElsewhere();
// A headless run in the page: virtual time, with the page given a turn at
// least every tenth of a second of its clock to paint the picture and say
// how far the machine has got.
void startPageVirtualTime();
// The run has ended: the page has no more turns, and the canvas shows the
// picture the program ended on, as its last snapshot has it.
void showPageEnding();
#endif

}  // namespace platform
