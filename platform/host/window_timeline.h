// The window's keys of the run's time: Ctrl+F1 rewinds (held: a second of
// machine time a step; paused: a frame), Ctrl+F2 turns fast-forward on and
// off, Ctrl+F3 switches the speed profile, Ctrl+F4 ends the run (for programs
// that have no exit key), Ctrl+F5 saves the state, Ctrl+F6 loads the one
// saved last, Ctrl+Shift+F7 starts and stops the key log. None of them
// reaches the PC.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "platform/speed.h"

namespace platform {

struct TimelineWindow {
    std::string programName;  // the run's: a program's, or kavdemo for a show
    std::string stateFolder;  // where the state is saved
    std::string logFolder;    // where a key log the window starts is written
    SpeedName bootSpeed = SpeedName::Dx2_66;  // the profile the run booted on
    // Another process runs the machine (a show's program); ending it at once
    // before the show starts again on a state. Empty: this process runs it.
    std::function<void()> endFed;
    std::function<void(bool on)> fastForwardFed;  // the same process's fast-forward
    std::function<void(int status)> endRun;       // the run ends with `status`
};

// True when `e` presses one of these keys (their releases are the window's
// to hold back); `say` shows what the window should say when it is done.
bool timelineKey(const SDL_Event& e, const TimelineWindow& window, std::function<void(const std::string&)> say);

// Ctrl+F1 while the machine is paused: the run goes back to the last frame
// whole on the screen before this moment, and stays paused there. False
// when `e` is another key.
bool stepBackKey(const SDL_Event& e, const TimelineWindow& window, std::function<void(const std::string&)> say);

}  // namespace platform
