// The window's keys of the run's time: Ctrl+F5 saves the state, Ctrl+F6
// loads the one saved last, Ctrl+F4 ends the run (for programs that have no
// exit key), Ctrl+F2 turns fast-forward on and off. None of them reaches the PC.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

namespace platform {

struct TimelineWindow {
    std::string programName;
    std::string stateFolder;  // where the state is saved
    bool fed = false;         // another process runs the machine (a show)
};

// True when `e` presses one of these keys (their releases are the window's
// to hold back); `say` shows what the window should say when it is done.
bool timelineKey(const SDL_Event& e, const TimelineWindow& window, std::function<void(const std::string&)> say);

}  // namespace platform
