// The window's keys of the run's time: Ctrl+F5 saves the state, Ctrl+F8
// loads the one saved last, Ctrl+F9 ends the run (for programs that have no
// exit key). None of them reaches the PC.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

struct TimelineWindow {
    std::string programName;
    std::string stateFolder;  // where the state is saved
    bool fed = false;         // another process runs the machine (a show)
};

// True when `e` presses one of these keys (their releases are the window's
// to hold back); what the window should say goes into `message`.
bool timelineKey(const SDL_Event& e, const TimelineWindow& window, std::string& message);

}  // namespace platform
