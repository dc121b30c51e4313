// The shell's host: the shared machine, run by the shell between programs
// with its host as a program's (the window or headless), and handed to each
// program while it runs, the window then showing that program's frames and
// the show's recording taking them.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <utility>

#include "show_runner.h"
#include "platform/captions.h"
#include "platform/host.h"
#include "platform/host_pacing.h"
#include "platform/host_recording.h"
#include "platform/host_run.h"
#include "platform/machine.h"
#include "platform/program_keymaps.h"
#include "platform/shared_machine.h"
#include "platform/show.h"

namespace platform {

namespace {

// Headless: how often the runner looks, more often while it records (the
// program waits for it whenever the ring of recorded frames is full).
inline constexpr auto kWaitPoll = std::chrono::milliseconds(1);
inline constexpr auto kRecordingPoll = std::chrono::microseconds(100);

struct ShowRun {
    SharedShow* show = nullptr;
    Settings settings;
    bool window = false;
    std::int64_t pausedAtNs = 0;
    pid_t program = -1;  // the program that runs the machine, if any
};

ShowRun& showRun()
{
    static auto* r = new ShowRun;  // reached from exit handlers
    return *r;
}

// The window's feed while a program runs: its frames, and the keys, the end
// and the pause for it.
WindowFeed programFeed()
{
    SharedShow& show = *showRun().show;
    return {
        [&show, seen = std::uint64_t{0}](DisplayFrame& out) mutable { return latestFrame(show, out, seen); },
        [&show](PcKey key, bool down) { sendHostKey(show, {key, down}); },
        [&show](int status) {
            std::int32_t none = 0;
            show.haltStatus.compare_exchange_strong(none, status, std::memory_order_acq_rel);
        },
        [&show](bool paused) {
            if (paused) {
                showRun().pausedAtNs = steadyNowNs();
            } else {
                show.realStartNs.fetch_add(steadyNowNs() - showRun().pausedAtNs, std::memory_order_relaxed);
            }
            show.paused.store(paused, std::memory_order_release);
        },
        // The program's machine as it is this moment: a line drawn or
        // cleared while it is read shows at the next present.
        [&show] { return captionText(captionsOnScreen(show.machine)); },
        [&show](bool on) { show.fastForward.store(on ? 1 : 0, std::memory_order_release); },
        [] {
            if (const pid_t pid = std::exchange(showRun().program, -1); pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        },
    };
}

// The runner runs the machine again: its own vectors and timed actions.
void takeMachineBack()
{
    ShowRun& r = showRun();
    checkMachineTakenBack(*r.show);
    attachMachine(r.show->machine);
    r.show->haltStatus.store(0, std::memory_order_relaxed);
    r.show->paused.store(false, std::memory_order_relaxed);
    scheduleTimedEvents(r.settings, r.show->script, r.window);
    if (r.window) {
        pressHostKeys(*r.show);  // keys the program did not live to take
        feedWindow(std::nullopt);
        setWindowTitle("kavdemo");
        setWindowKeyMap(programKeyMap(r.settings, "kavdemo"));
    }
}

}  // namespace

void startShow(const Settings& settings)
{
    ShowRun& r = showRun();
    r.settings = settings;
    // The show's key log is a file whatever DEMO_KEYLOG says (one in memory
    // when it says none), each program adding its lines in turn: the window
    // saves, loads and rewinds the show from it.
    if (r.settings.keyLog.empty()) {
        if (const int fd = memfd_create("kavdemos-keylog", 0); fd >= 0) {
            r.settings.keyLog = "/proc/self/fd/" + std::to_string(fd);
            setenv("DEMO_KEYLOG", r.settings.keyLog.c_str(), 1);
        }
    }
    r.show = &createSharedShow();
    attachMachine(r.show->machine);
    bootMachine(speedProfile(settings.speed));
    // The show's script and time-out are played by whoever runs the machine,
    // each from where the last left them.
    r.window = startOwnHost(r.settings, "kavdemo", r.show->script);
    r.show->window = r.window;
    r.show->realStartNs.store(steadyNowNs(), std::memory_order_relaxed);
}

ProgramEnd handMachineTo(const std::string& name, const std::function<pid_t()>& start)
{
    ShowRun& r = showRun();
    if (r.window) {
        publishFrame(*r.show, shownFrame());  // the window goes on showing what is on the glass
        feedWindow(programFeed());
        setWindowTitle(name);
        setWindowKeyMap(programKeyMap(r.settings, name));  // the user's, else the program's own
    }
    r.show->fastForward.store(fastForwarding() ? 1 : 0, std::memory_order_release);  // Ctrl+F2 holds for the show
    const pid_t pid = start();
    r.program = pid;
    ProgramEnd end;
    std::chrono::steady_clock::time_point stoppedAt;
    while (pid > 0) {
        // The show's one recording goes on with the program's frames
        // (Ctrl+F7 in the window may start or end it meanwhile).
        r.show->recording.store(isRecording(), std::memory_order_release);
        const bool tookFrames = takeRecordedFrames(*r.show, recordFrame);
        int raw = 0;
        const pid_t ended = waitpid(pid, &raw, WNOHANG);
        if (ended == pid) {
            end.waitStatus = raw;
            break;
        }
        if (ended < 0 && errno != EINTR) break;
        if (!end.stoppedBy) {
            // A stop for the shell (a signal, the time-out) is the program's
            // too; the window's word (its close, its time-out) reaches it in
            // the shared show. The shell sees to the stop from here on.
            if (const int signalled = requestedStopStatus()) {
                alarm(0);
                kill(pid, SIGTERM);
                end.stoppedBy = signalled;
            } else if (const int halted = r.show->haltStatus.load(std::memory_order_acquire)) {
                end.stoppedBy = halted;
            }
            if (end.stoppedBy) stoppedAt = std::chrono::steady_clock::now();
        } else if (!end.killed && std::chrono::steady_clock::now() - stoppedAt > kProgramStopGrace) {
            // It reaches no safe point: it goes as a crashed program goes.
            kill(pid, SIGKILL);
            end.killed = true;
        }
        if (r.window) serveWindow();
        else if (!tookFrames) std::this_thread::sleep_for(isRecording() ? kRecordingPoll : kWaitPoll);
    }
    r.program = -1;
    takeRecordedFrames(*r.show, recordFrame);  // the frames of its last moments
    r.show->recording.store(false, std::memory_order_release);
    takeMachineBack();
    return end;
}

}  // namespace platform
