// The host as a show runs it (platform/show.h): the shell's runner starts
// its own host on the show's machine, and each program of the show a host
// that leaves the machine to the next.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "platform/settings.h"

namespace platform {

// How far the key script and snapshot list have been played, so that each
// process of a show plays the events that fall in its run, once.
struct ScriptProgress {
    std::uint32_t keysPlayed = 0;       // of DEMO_KEYS' events, in time order
    std::uint32_t snapshotsTaken = 0;   // of DEMO_SNAPSHOTS, in time order
    std::uint32_t speedsSwitched = 0;   // of the script's switches of the speed profile
};

// The host the settings choose, on the machine as booted: the window (true)
// or headless; the script played from `progress`. Exits with a message when
// a setting cannot be honoured.
bool startOwnHost(const Settings& settings, const std::string& programName, ScriptProgress& progress);
// DEMO_TIMEOUT in machine time (not in a window, which keeps it in real
// time), and the script's events from `progress` on.
void scheduleTimedEvents(const Settings& settings, ScriptProgress& progress, bool inWindow);

// A program of a show, on the show's machine (attached): the script played
// from where the show stands; at its end the machine is left as it stands to
// what runs next (no final snapshot, the keyboard as the program left it).
#ifdef __EMSCRIPTEN__
// In the page the program has the canvas as its own host, paced against the
// show's clock, `showStartMs` (moved on by pauses).
void startHostInShow(const Settings& settings, const std::string& programName, ScriptProgress& script,
                     double& showStartMs);
// The canvas paced against the page's clock from `startMs` on (a show's,
// which pauses move on), not from its own start.
void paceCanvasAgainst(double& startMs);
// The runner's canvas showed another module's frames meanwhile: the next
// present paints whatever the frame is.
void canvasShownElsewhere();
// A headless run in the page: virtual time, `hooks` with the page given a
// turn at least every tenth of a second of its clock (at the end of a frame
// the beam scanned) to paint the picture and say how far the machine has got.
HostHooks pageVirtualTimeHooks(HostHooks hooks);
// The run has ended: the page has no more turns, and the canvas shows the
// picture the program ended on, as its last snapshot has it.
void showPageEnding();
#else
// Natively it has no host of its own: the runner's window shows its frames
// (`inWindow`: DEMO_TIMEOUT is then the window's, in real time).
void startHostInShow(const Settings& settings, ScriptProgress& script, bool inWindow);
#endif

}  // namespace platform
