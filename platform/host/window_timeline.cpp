#include "window_timeline.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "key_log.h"
#include "platform/host.h"
#include "platform/host_pacing.h"
#include "platform/machine.h"
#include "platform/state_file.h"

namespace platform {

namespace {

std::string statePath(const TimelineWindow& window)
{
    return (std::filesystem::path(window.stateFolder) / (window.programName + ".state")).string();
}

std::string saveState(const TimelineWindow& window)
{
    const std::string path = statePath(window);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << stateText({window.programName, state().speed.name, nowNs(), keyLogText()});
    out.close();
    if (!out) return "cannot save the state '" + path + "'";
    return "state saved: " + path + " (Ctrl+F6 loads it)";
}

// The program starts again on the state: this process becomes the loaded
// run, which replays to the state's time in virtual time and goes on there.
std::string loadState(const TimelineWindow& window)
{
    const std::string path = statePath(window);
    if (!std::filesystem::is_regular_file(path)) return "no saved state to load (Ctrl+F5 saves one)";
    setenv("DEMO_LOAD", path.c_str(), 1);
    unsetenv("DEMO_KEYS");
    stopWindow();
    const std::string name = window.programName;
    char* const arguments[] = {const_cast<char*>(name.c_str()), nullptr};
    execv("/proc/self/exe", arguments);
    std::fprintf(stderr, "%s: cannot load the state: %s\n", name.c_str(), std::strerror(errno));
    std::_Exit(1);
}

}  // namespace

bool timelineKey(const SDL_Event& e, const TimelineWindow& window, std::function<void(const std::string&)> say)
{
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Scancode code = e.key.keysym.scancode;
    if ((e.key.keysym.mod & KMOD_CTRL) == 0 ||
        (code != SDL_SCANCODE_F2 && code != SDL_SCANCODE_F4 && code != SDL_SCANCODE_F5 && code != SDL_SCANCODE_F6))
        return false;
    if (e.key.repeat != 0) return true;
    if (code == SDL_SCANCODE_F2) {
        setFastForward(!fastForwarding());
        say(fastForwarding() ? "fast-forward (Ctrl+F2 again: real time)" : "real time");
        return true;
    }
    if (code == SDL_SCANCODE_F4) {
        stopFromHost(130);
        return true;
    }
    if (window.fed) {
        say("saved states are of a program on its own, not yet of a show");
        return true;
    }
    // On the machine's clock, after the keys the host took before it: the
    // state holds every key the run has taken up to its time.
    at(nowNs() + 1, [window, code, say = std::move(say)] {
        say(code == SDL_SCANCODE_F5 ? saveState(window) : loadState(window));
    });
    return true;
}

}  // namespace platform
