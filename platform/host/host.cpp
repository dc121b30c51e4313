#include "platform/host.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/machine.h"
#include "platform/png.h"

namespace platform {

namespace {

// Headless runs start at a fixed wall-clock time so that they repeat exactly.
inline constexpr std::uint64_t kHeadlessBootTime = 767'750'400;  // 1994-05-01 00:00 UTC

// Reached from the exit handlers, so it must outlive every static destructor.
struct HostRun {
    std::string finalSnapshot;
    bool windowOpen = false;
};
HostRun& run()
{
    static auto* r = new HostRun;
    return *r;
}

void writeSnapshot(const std::string& path, const DisplayFrame& frame)
{
    if (!writePng(path, 320, 200, frameToRgb(frame)))
        std::fprintf(stderr, "machine: cannot write the snapshot '%s'\n", path.c_str());
}

void scheduleScript(const Settings& settings)
{
    for (const KeyEvent& e : settings.keys)
        at(e.atMs * kNsPerMs, [e] { e.down ? pressKey(e.key) : releaseKey(e.key); });
    for (const TimedSnapshot& s : settings.snapshots)
        at(s.atMs * kNsPerMs, [path = s.path] { writeSnapshot(path, shownFrame()); });
}

}  // namespace

void startHost(const Settings& settings, const std::string& programName)
{
    bootMachine(speedProfile(settings.speed));
    run().finalSnapshot = settings.snapshot;
    const bool displayAvailable = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    const HostKind kind = settings.host.value_or(displayAvailable ? HostKind::Window : HostKind::Headless);
    if (kind == HostKind::Window) {
        state().clock.bootWallSeconds = static_cast<std::uint64_t>(std::time(nullptr));
        run().windowOpen = startWindow(settings, programName);
        if (!run().windowOpen && settings.host) {
            std::fprintf(stderr, "DEMO_HOST: cannot open a window (set DEMO_HOST=headless to run without one)\n");
            std::exit(2);
        }
    }
    if (!run().windowOpen) {
        state().clock.bootWallSeconds = kHeadlessBootTime;
        std::signal(SIGINT, [](int) { requestStop(); });  // the window's SDL does this itself
        std::signal(SIGTERM, [](int) { requestStop(); });
        if (settings.timeoutMs) {
            at(*settings.timeoutMs * kNsPerMs, [ms = *settings.timeoutMs] {
                std::fprintf(stderr, "DEMO_TIMEOUT: stopped after %llu ms of machine time\n",
                             static_cast<unsigned long long>(ms));
                haltProgram(124);
            });
        }
    }
    scheduleScript(settings);
}

void stopHost()
{
    if (!run().finalSnapshot.empty()) writeSnapshot(run().finalSnapshot, currentFrame());
    restoreBiosKeyboard();
    if (run().windowOpen) stopWindow();
    run().windowOpen = false;
}

}  // namespace platform
