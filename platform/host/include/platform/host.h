// The hosts that run a program's machine: an SDL2 window in real time, or
// headless in virtual time. Both play key scripts and take snapshots.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine_state.h"
#include "platform/settings.h"

namespace platform {

// Boot the machine for a program and attach the host the settings choose.
// Exits with a message when a setting cannot be honoured.
void startHost(const Settings& settings, const std::string& programName);
// The program has ended: the final snapshot, the recording saved, the keyboard
// restored, the window closed.
void stopHost();
// The shell has written its prompt: at stopHost the window holds on the
// screen as it stands, in the graphics mode too, as it holds on a text
// screen a program printed on.
void holdWindowOnPrompt();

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

// While another process runs the machine, the window shows the frames the
// feed gives and passes the keys, the end of the run (130 closed, 124
// DEMO_TIMEOUT) and Pause on to it; without a feed (nullopt) it shows and
// steers this process's machine.
struct WindowFeed {
    std::function<bool(DisplayFrame& out)> frame;  // a frame newer than the last it gave; false when none
    std::function<void(PcKey key, bool down)> key;
    std::function<void(int status)> stop;
    std::function<void(bool paused)> pause;
    std::function<std::string()> captions;  // the English of the lines on its screen
    std::function<void(bool on)> fastForward;
    std::function<void()> end;  // the process ended at once: the run starts again on a state
};
void feedWindow(std::optional<WindowFeed> feed);
// The title's program name (and the screenshots' file names).
void setWindowTitle(const std::string& programName);
// The host keys' map to PC keys from now on (the program that runs has its own).
void setWindowKeyMap(std::vector<KeyMapping> map);
// One turn of a fed window: its events, a present when one is due, then a
// sleep until the next turn is due (a few milliseconds).
void serveWindow();

}  // namespace platform
