#include "window_timeline.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

#include "checkpoints.h"
#include "key_log.h"
#include "platform/host_pacing.h"
#include "platform/machine.h"
#include "platform/regular_file.h"
#include "platform/rewind.h"
#include "platform/state_file.h"
#include "restart.h"
#include "window_capture.h"

namespace platform {

namespace {

// What a run restarted on a state carries over from the one before, in its
// environment, besides what restart.h says: the file of the state a rewind left.
constexpr const char* kRewindFdVariable = "KAVDEMO_REWIND_FD";

std::string statePath(const TimelineWindow& window)
{
    return (std::filesystem::path(window.stateFolder) / (window.programName + ".state")).string();
}

bool fed(const TimelineWindow& window) { return static_cast<bool>(window.endFed); }

// The run's state at `atNs`: its key log cut back to there. A show's log is
// its file, where every program of the show adds its lines.
SavedState stateAt(const TimelineWindow& window, std::uint64_t atNs)
{
    const std::string log = fed(window) ? readRegularFile(keyLogFile(), kMaxScriptBytes) : keyLogText();
    return {window.programName, window.bootSpeed, atNs, keyScriptUpTo(log, atNs)};
}

// The command line this process was started with.
std::vector<std::string> ownArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(in, argument, '\0');) arguments.push_back(argument);
    return arguments;
}

std::string saveState(const TimelineWindow& window)
{
    const std::string path = statePath(window);
    std::string text;
    try {
        text = stateText(stateAt(window, nowNs()));
    } catch (const FileError& e) {
        return std::string("cannot save the state: ") + e.what();
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) return "cannot save the state '" + path + "'";
    return "state saved: " + path + " (Ctrl+F6 loads it)";
}

// The run starts again on the state at `path`, with the command line it
// had: this process becomes the loaded run, which replays to the state's
// time in virtual time (showing nothing meanwhile) and goes on there, paused
// if `paused`. The key log being written goes on in the same file, which the
// replay writes afresh. A show's program ends first.
[[noreturn]] void restartOn(const TimelineWindow& window, const std::string& path, bool paused)
{
    if (fed(window)) window.endFed();
    setenv("DEMO_LOAD", path.c_str(), 1);
    unsetenv("DEMO_KEYS");
    if (keyLogFile().empty()) unsetenv("DEMO_KEYLOG");
    else setenv("DEMO_KEYLOG", keyLogFile().c_str(), 1);
    markRestart(paused);
    // The window is left as it stands: the exec closes its connection to the
    // display (the display then drops the window), where closing it first
    // could meet an error of the window system, which ends the process.
    std::vector<std::string> arguments = ownArguments();
    if (arguments.empty()) arguments.push_back(window.programName);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "%s: cannot load the state: %s\n", window.programName.c_str(), std::strerror(errno));
    std::_Exit(1);
}

// The state saved last, when it is one of this run's: the run that loads
// it refuses any other at its start, and ends there.
std::string loadState(const TimelineWindow& window)
{
    const std::string path = statePath(window);
    if (!std::filesystem::is_regular_file(path)) return "no saved state to load (Ctrl+F5 saves one)";
    try {
        if (parseState(readRegularFile(path, kMaxScriptBytes)).program != window.programName)
            return "the state '" + path + "' is of another program";
    } catch (const FileError& e) {
        return "cannot load the state '" + path + "': " + e.what();
    } catch (const SettingError& e) {
        return "cannot load the state '" + path + "': " + e.what();
    }
    restartOn(window, path, false);
}

// The file in memory that carries a rewind's state into the restarted run:
// one a process, kept over its restarts (it is not closed on exec).
int rewindFile()
{
    if (const char* kept = std::getenv(kRewindFdVariable)) {
        const int fd = std::atoi(kept);
        if (fd > 2 && fcntl(fd, F_GETFD) >= 0) return fd;
    }
    const int fd = memfd_create("kavdemos-rewind", 0);
    if (fd >= 0) setenv(kRewindFdVariable, std::to_string(fd).c_str(), 1);
    return fd;
}

// Back to machine time `atNs`: the run as its log made it up to there.
std::string rewindTo(const TimelineWindow& window, std::uint64_t atNs, bool paused,
                     const std::function<void(const std::string&)>& say)
{
    const int fd = rewindFile();
    std::string text;
    try {
        text = stateText(stateAt(window, atNs));
    } catch (const FileError& e) {
        return std::string("cannot rewind: ") + e.what();
    }
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        return std::string("cannot rewind: ") + std::strerror(errno);
    say("rewind: back to " + scriptTime(atNs) + " ms of machine time");
    if (!fed(window)) handToCheckpoint(stateAt(window, atNs), paused);  // returns only when there is none
    restartOn(window, "/proc/self/fd/" + std::to_string(fd), paused);
}

// Ctrl+Shift+F7: the key log starts in a file of its own, or the one being
// written ends.
std::string toggleKeyLog(const TimelineWindow& window)
{
    if (const std::string path = keyLogFile(); !path.empty()) {
        const std::string failed = stopKeyLogFile();
        return failed.empty() ? "key log saved: " + path : failed;
    }
    const std::string path = freshCapturePath(window.logFolder, window.programName, "keys");
    if (path.empty()) return {};
    const std::string failed = startKeyLogFile(path);
    return failed.empty() ? "key log: " + path + " (Ctrl+Shift+F7 ends it)" : failed;
}

bool withCtrl(const SDL_Event& e, SDL_Scancode code)
{
    return e.type == SDL_KEYDOWN && e.key.keysym.scancode == code && (e.key.keysym.mod & KMOD_CTRL) != 0;
}

}  // namespace

bool timelineKey(const SDL_Event& e, const TimelineWindow& window, std::function<void(const std::string&)> say)
{
    if (e.type != SDL_KEYDOWN || (e.key.keysym.mod & KMOD_CTRL) == 0) return false;
    const SDL_Scancode code = e.key.keysym.scancode;
    const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
    if (code != SDL_SCANCODE_F1 && code != SDL_SCANCODE_F2 && code != SDL_SCANCODE_F3 && code != SDL_SCANCODE_F4 &&
        code != SDL_SCANCODE_F5 && code != SDL_SCANCODE_F6 && !(code == SDL_SCANCODE_F7 && shift))
        return false;
    // Held, the rewind key goes on stepping back; the others act once.
    if (e.key.repeat != 0 && code != SDL_SCANCODE_F1) return true;
    if (code == SDL_SCANCODE_F4) {
        window.endRun(130);
        return true;
    }
    if (fed(window) && (code == SDL_SCANCODE_F3 || code == SDL_SCANCODE_F7)) {
        say("the speed and the key log are a program's on its own, not yet a show's");
        return true;
    }
    if (code == SDL_SCANCODE_F2) {
        // A show's runner's machine between programs, and the program's.
        setFastForward(!fastForwarding());
        if (fed(window)) window.fastForwardFed(fastForwarding());
        say(fastForwarding() ? "fast-forward (Ctrl+F2 again: real time)" : "real time");
        return true;
    }
    if (code == SDL_SCANCODE_F1) {
        say(rewindTo(window, rewindStepFrom(nowNs()), false, say));
        return true;
    }
    if (fed(window)) {
        // The show's program runs on: its clock is the shared machine's.
        say(code == SDL_SCANCODE_F5 ? saveState(window) : loadState(window));
        return true;
    }
    // On the machine's clock, after the keys the host took before it: the
    // state or the log holds every key the run has taken up to its time.
    at(nowNs() + 1, [window, code, say = std::move(say)] {
        if (code == SDL_SCANCODE_F3) {
            switchSpeed(nextSpeedName(state().speed.name));
            say("speed: " + std::string(kSpeedNames[static_cast<std::size_t>(state().speed.name)]) +
                " (Ctrl+F3: the next)");
        } else if (code == SDL_SCANCODE_F7) {
            say(toggleKeyLog(window));
        } else {
            say(code == SDL_SCANCODE_F5 ? saveState(window) : loadState(window));
        }
    });
    return true;
}

bool stepBackKey(const SDL_Event& e, const TimelineWindow& window, std::function<void(const std::string&)> say)
{
    if (!withCtrl(e, SDL_SCANCODE_F1)) return false;
    if (fed(window)) say("a frame back is a program's on its own, not yet a show's");
    else say(rewindTo(window, wholeFrameBefore(nowNs()), true, say));
    return true;
}

}  // namespace platform
