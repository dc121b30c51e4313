#include "platform/host.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#ifndef __EMSCRIPTEN__
#include "checkpoints.h"
#include "platform/console_output.h"
#include "restart.h"
#endif
#include "platform/atomic_file.h"
#include "platform/host_pacing.h"
#include "platform/host_recording.h"
#include "platform/host_run.h"
#include "platform/machine.h"
#include "platform/stop_watchdog.h"
#include "platform/png.h"
#include "platform/printable.h"
#include "platform/settings_file.h"
#include "key_log.h"

namespace platform {

namespace {

// Headless runs start at a fixed wall-clock time so that they repeat exactly.
inline constexpr std::uint64_t kHeadlessBootTime = 767'750'400;  // 1994-05-01 00:00 UTC

// Reached from the exit handlers, so it must outlive every static destructor.
struct HostRun {
    std::string finalSnapshot;
    bool windowOpen = false;
    bool snapshotFailed = false;
    bool inShow = false;     // a program of a show: the machine goes on after it
    bool holdOnPrompt = false;  // the shell's prompt is on the screen
    bool ownProgram = false;    // a program on its own (not the show's runner)
    ScriptProgress ownScript;  // a program on its own plays the script alone
    // The script's timed events hold while this is what it was when they
    // were scheduled: a checkpoint that goes on drops those of the run it
    // came from.
    std::uint64_t scriptGeneration = 0;
    Settings settings;        // the run's, which a checkpoint that goes on takes a new log into
    std::string programName;
};
HostRun& run()
{
    static auto* r = new HostRun;
    return *r;
}

void writeSnapshot(const std::string& path, const DisplayFrame& frame)
{
    const Written written = writePng(path, frame.width, frame.height, frameToRgb(frame));
    if (written) return;
    std::fprintf(stderr, "machine: cannot write the snapshot '%s': %s\n", printable(path).c_str(),
                 written.failure.c_str());
    run().snapshotFailed = true;
}

// The script's events from where `progress` stands, each counted as it is
// played. The machine runs actions of one time in the order they were
// scheduled, so the counts name the events played.
void scheduleScript(const Settings& settings, ScriptProgress& progress)
{
    const auto held = [generation = run().scriptGeneration] { return generation == run().scriptGeneration; };
    const std::vector<KeyEvent>& keys = settings.keys.events;
    for (std::size_t i = progress.keysPlayed; i < keys.size(); ++i) {
        at(keys[i].atNs, [e = keys[i], &progress, held] {
            if (!held()) return;
            e.down ? pressKey(e.key) : releaseKey(e.key);
            ++progress.keysPlayed;
        });
    }
    const std::vector<SpeedSwitch>& speeds = settings.keys.speeds;
    for (std::size_t i = progress.speedsSwitched; i < speeds.size(); ++i) {
        at(speeds[i].atNs, [speed = speeds[i].speed, &progress, held] {
            if (!held()) return;
            switchSpeed(speed);
            ++progress.speedsSwitched;
        });
    }
    std::vector<TimedSnapshot> snapshots = settings.snapshots;
    std::stable_sort(snapshots.begin(), snapshots.end(),
                     [](const TimedSnapshot& a, const TimedSnapshot& b) { return a.atNs < b.atNs; });
    for (std::size_t i = progress.snapshotsTaken; i < snapshots.size(); ++i) {
        at(snapshots[i].atNs, [path = snapshots[i].path, &progress, held] {
            if (!held()) return;
            writeSnapshot(path, shownFrame());
            ++progress.snapshotsTaken;
        });
    }
    // Where a key log's run was ended by its host, its replay ends too.
    if (settings.keys.stopNs) at(*settings.keys.stopNs, [held] {
        if (held()) haltProgram(130);
    });
}

// Both hosts stop the same way, at the next safe point, even where the
// signal was ignored when the program started (a background job of a
// script) or the window system put its own handler in.
void stopOnSignals()
{
    std::signal(SIGINT, [](int) { requestStop(kStopStatusInterrupted); });
    std::signal(SIGTERM, [](int) { requestStop(kStopStatusTerminated); });
}

// The program as the user can start it again: its name when its folder is
// on the PATH, else its full path.
std::string commandFor(const std::string& programName)
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
    if (error) return programName;
    const char* path = std::getenv("PATH");
    for (std::string_view dirs = path ? path : ""; !dirs.empty();) {
        const std::size_t colon = std::min(dirs.find(':'), dirs.size());
        const std::filesystem::path dir(dirs.substr(0, colon));
        if (std::filesystem::equivalent(dir / programName, executable, error)) return programName;
        dirs.remove_prefix(std::min(colon + 1, dirs.size()));
    }
    return executable.string();
}

// How to run headless instead, as a command to copy.
void suggestHeadless(const std::string& programName)
{
    std::fprintf(stderr,
                 "  To run headless in virtual time with a key script instead, for example:\n"
                 "  DEMO_HOST=headless DEMO_KEYS='3000:esc' DEMO_TIMEOUT=10000 DEMO_SNAPSHOT=/tmp/shot.png %s\n",
                 commandFor(programName).c_str());
}

// A window was asked for (DEMO_HOST=window, or a DISPLAY was set) and none
// can be shown: say so rather than run where nobody can see or steer it.
[[noreturn]] void refuseWindow(const std::string& whyNot, const std::string& programName)
{
    std::fprintf(stderr, "%s: cannot open a window: %s.\n", programName.c_str(), whyNot.c_str());
    suggestHeadless(programName);
    std::exit(kUsageStatus);
}

// No display and nothing to steer or end the run: headless, it would run for
// ever where nobody sees it.
[[noreturn]] void refuseUnattended(const std::string& programName)
{
    std::fprintf(stderr,
                 "%s: there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set),\n"
                 "  and no key script or time-out to run headless with.\n",
                 programName.c_str());
    suggestHeadless(programName);
    std::exit(64);
}

// Why SDL found no display it can show a window on: its driver `hidden` shows none.
std::string unreachableDisplay(const std::string& hidden)
{
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && hidden == driver)
        return "SDL_VIDEODRIVER is '" + hidden + "', which shows no window";
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"))
        return std::string("the Wayland display '") + wayland + "' (WAYLAND_DISPLAY) does not answer";
    if (const char* x = std::getenv("DISPLAY")) return std::string("the X display '") + x + "' (DISPLAY) does not answer";
    return "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)";
}

#ifndef __EMSCRIPTEN__
// A program on its own started again in its window on a state (a rewind,
// Ctrl+F6) replays to its moment before it opens its window, making its
// checkpoints on the way (checkpoints.h); not while it records (the
// recording's encoder is a thread, which a fork leaves behind).
bool replaysBeforeItsWindow(const Settings& settings)
{
    return run().ownProgram && settings.loadAtNs && settings.record.empty() && restartedOnState();
}

void openWindowAt(std::uint64_t atNs)
{
    at(atNs, [generation = run().scriptGeneration] {
        if (generation != run().scriptGeneration) return;
        if (const std::string whyNot = startWindow(run().settings, run().programName); !whyNot.empty())
            refuseWindow(whyNot, run().programName);
    });
}

void goOnFrom(const SavedState& state, bool paused);

void checkpointsUntil(std::uint64_t afterNs, std::uint64_t beforeNs)
{
    scheduleCheckpoints(afterNs, beforeNs,
                        [generation = run().scriptGeneration] { return generation == run().scriptGeneration; }, goOnFrom);
}

// In a checkpoint handed a state: from here on the run is that state's,
// replayed to its moment, where the window opens.
void goOnFrom(const SavedState& state, bool paused)
{
    ++run().scriptGeneration;
    Settings& settings = run().settings;
    settings.keys = parseKeyScript(state.keyLog);
    settings.loadAtNs = state.atNs;
    replayRun(settings);
    rewriteKeyLogFile();
    if (paused) pauseAfterLoad();
    scheduleTimedEvents(settings, run().ownScript, true);
    checkpointsUntil(nowNs(), state.atNs);
    openWindowAt(state.atNs);
}
#endif

// The host the settings choose on the machine as it stands: the window
// (true) or headless.
bool openHost(const Settings& settings, const std::string& programName, ScriptProgress& progress)
{
    run().finalSnapshot = settings.snapshot;
    // A program of a show runs on the show's state.
    if (!run().inShow && !settings.loadProgram.empty() && settings.loadProgram != programName) {
        std::fprintf(stderr, "DEMO_LOAD: the saved state is of %s, not of %s\n", settings.loadProgram.c_str(),
                     programName.c_str());
        std::exit(kUsageStatus);
    }
    replayRun(settings);
    const bool displayAvailable = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    const HostKind kind = settings.host.value_or(displayAvailable ? HostKind::Window : HostKind::Headless);
    if (!settings.host && !displayAvailable && settings.keys.events.empty() && !settings.timeoutMs) refuseUnattended(programName);
    run().settings = settings;
    run().programName = programName;
#ifndef __EMSCRIPTEN__
    if (kind == HostKind::Window && replaysBeforeItsWindow(settings)) {
        stopOnSignals();
        attachHost(virtualTimeHooks({}));
        run().windowOpen = true;  // from its moment on
        scheduleTimedEvents(settings, progress, true);
        checkpointsUntil(0, *settings.loadAtNs);
        openWindowAt(*settings.loadAtNs);
        return true;
    }
#endif
    if (kind == HostKind::Window) {
        std::string whyNot = startWindow(settings, programName);
        if (const std::string hidden = whyNot.empty() ? hiddenWindowDriver() : ""; !hidden.empty()) {
            stopWindow();
            whyNot = unreachableDisplay(hidden);
        }
        run().windowOpen = whyNot.empty();
        if (!run().windowOpen) refuseWindow(whyNot, programName);
    }
    stopOnSignals();
    // The window starts DEMO_RECORD where it can say so (startWindow).
    if (!run().windowOpen) {
        if (!settings.record.empty()) std::fprintf(stderr, "%s\n", printable(startRecording(settings.record)).c_str());
        HostHooks hooks = virtualTimeHooks(settings.record.empty() ? std::function<void()>{} : recordShownFrame);
#ifdef __EMSCRIPTEN__
        hooks = pageVirtualTimeHooks(std::move(hooks));
#endif
        attachHost(std::move(hooks));
    }
    scheduleTimedEvents(settings, progress, run().windowOpen);
    return run().windowOpen;
}

}  // namespace

void scheduleTimedEvents(const Settings& settings, ScriptProgress& progress, bool inWindow)
{
    if (settings.timeoutMs && !inWindow) {
        at(*settings.timeoutMs * kNsPerMs, [ms = *settings.timeoutMs] {
            std::fprintf(stderr, "%s: stopped after %llu ms of machine time\n", userSettingName("DEMO_TIMEOUT").c_str(),
                         static_cast<unsigned long long>(ms));
            haltProgram(124);
        });
#ifndef __EMSCRIPTEN__
        // One watchdog a process; in a show the shell's, which sees to the program.
        static bool watched = false;
        if (!run().inShow && !std::exchange(watched, true))
            watchHeadlessTimeout(*settings.timeoutMs * kNsPerMs, state().clock.nowNs);
#endif
    }
    scheduleScript(settings, progress);
}

#ifdef __EMSCRIPTEN__
void startHostInShow(const Settings& settings, const std::string& programName, ScriptProgress& script,
                     double& showStartMs)
{
    run().inShow = true;
    paceCanvasAgainst(showStartMs);
    openHost(settings, programName, script);  // the show's wall clock goes on
    if (!settings.keyLog.empty()) startKeyLog(settings.keyLog, std::nullopt);
}
#else
void startHostInShow(const Settings& settings, ScriptProgress& script, bool inWindow)
{
    showOutputOnConsole();
    run().inShow = true;
    stopOnSignals();
    if (!settings.keyLog.empty()) startKeyLog(settings.keyLog, std::nullopt);
    scheduleTimedEvents(settings, script, inWindow);
}
#endif

void startHost(const Settings& settings, const std::string& programName)
{
    bootMachine(speedProfile(settings.speed));
#ifndef __EMSCRIPTEN__
    // In the browser the page hands what a program prints to the console
    // (kavdemoConsoleWrite).
    showOutputOnConsole();
#endif
    run().ownProgram = true;
    startOwnHost(settings, programName, run().ownScript);
}

bool startOwnHost(const Settings& settings, const std::string& programName, ScriptProgress& progress)
{
    const bool window = openHost(settings, programName, progress);
    // A window runs on the wall clock, headless runs from kHeadlessBootTime,
    // a key log's replay from the clock the log's run had.
    state().clock.bootWallSeconds = settings.keys.bootClock.value_or(
        window ? static_cast<std::uint64_t>(std::time(nullptr)) : kHeadlessBootTime);
    startKeyLog(settings.keyLog, state().clock.bootWallSeconds);
    return window;
}

void holdWindowOnPrompt() { run().holdOnPrompt = true; }

void stopHost()
{
#ifdef __EMSCRIPTEN__
    showPageEnding();
#endif
    // The C library flushes its streams only after this: what the program
    // left in them is shown first.
    std::fflush(stdout);
    std::fflush(stderr);
    // A program of a show leaves the machine as it stands to what runs next.
    if (!run().inShow && !run().finalSnapshot.empty()) writeSnapshot(run().finalSnapshot, currentFrame());
    if (isRecording()) {
        const RecordingEnd end = stopRecording();
        std::fprintf(stderr, "%s\n", printable(end.message).c_str());
        if (!end.written) run().snapshotFailed = true;
    }
    if (!run().inShow) restoreBiosKeyboard();
    if (run().windowOpen) {
        const VgaState& vga = state().vga;
        if (run().holdOnPrompt || (vga.mode == VideoMode::Text && vga.text != blankTextPage()))
            holdWindowOnTextEnding();
        stopWindow();
    }
    run().windowOpen = false;
    // A snapshot or recording asked for and not written fails the run, whatever
    // status the program ended with: this runs at exit, so it ends the process at once.
    if (run().snapshotFailed) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(kOutputFailedStatus);
    }
}

}  // namespace platform
