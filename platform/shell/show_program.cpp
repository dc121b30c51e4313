// A program of a show: it has no host of its own. In the runner's window it
// runs its machine in real time, paced against the show's start; it
// publishes each frame the monitor completes for the window, presses the
// keys the window sends, holds still while the window pauses, and ends when
// the runner says so. In a window or headless, while the runner records, it
// sends the runner every frame.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/host_pacing.h"
#include "platform/host_recording.h"
#include "platform/host_run.h"
#include "platform/machine.h"
#include "platform/shared_machine.h"
#include "platform/show.h"

namespace platform {

namespace {

inline constexpr std::uint64_t kHostTurnNs = 4'000'000;    // while the machine waits, keys every 4 real ms

struct ShowProgram {
    SharedShow* show = nullptr;
    std::uint64_t nextPaceNs = 0;
    bool inHook = false;
};

ShowProgram& program()
{
    static auto* p = new ShowProgram;  // reached from exit handlers
    return *p;
}

std::int64_t realNs() { return steadyNowNs() - realStart(*program().show); }

// The runner's word and the window's keys.
void hostTurn()
{
    SharedShow& show = *program().show;
    for (;;) {
        if (const std::int32_t status = haltWord(show)) haltProgram(status);
        if (!runnerPauses(show)) break;
        endIfRunnerGone();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pressHostKeys(show);
}

// Sleep until real time reaches the machine's, seeing to the runner meanwhile.
void sleepUntil(std::uint64_t machineNs)
{
    for (;;) {
        hostTurn();
        endIfRunnerGone();
        const std::int64_t real = realNs();
        if (real >= static_cast<std::int64_t>(machineNs)) return;
        const auto rest = std::min<std::uint64_t>(machineNs - static_cast<std::uint64_t>(real), kHostTurnNs);
        std::this_thread::sleep_for(std::chrono::nanoseconds(rest));
    }
}

void onSafePoint()
{
    ShowProgram& p = program();
    if (p.inHook || nowNs() < p.nextPaceNs) return;
    p.inHook = true;
    const std::uint64_t machine = nowNs();
    p.nextPaceNs = machine + kPaceStepNs;
    const Pace step = pace(machine, static_cast<std::uint64_t>(std::max<std::int64_t>(realNs(), 0)));
    if (step.action == PaceAction::Sleep) {
        sleepUntil(step.ns);
    } else {
        hostTurn();
        if (step.action == PaceAction::SkipAhead) advanceClock(step.ns);  // started late, or the host fell behind
    }
    p.inHook = false;
}

void onWaitUntil(std::uint64_t machineNs)
{
    ShowProgram& p = program();
    if (p.inHook) return;
    p.inHook = true;
    sleepUntil(machineNs);
    p.inHook = false;
}

// Each frame the monitor completes: the window's latest, and the runner's
// recording's next while it records.
void onFrameScanned()
{
    SharedShow& show = *program().show;
    if (show.window) publishFrame(show, shownFrame());
    if (runnerRecords(show)) {
        const FrameToRecord frame = frameToRecord();
        sendRecordedFrame(show, frame.frame, frame.atNs);
    }
}

}  // namespace

bool joinShow(const Settings& settings, const std::string&)
{
    SharedShow* show = sharedShowFromEnvironment();
    if (!show) return false;
    program().show = show;
    attachMachine(show->machine);
    if (show->window) attachHost({onSafePoint, onWaitUntil, onFrameScanned});
    else attachHost({{}, {}, onFrameScanned});
    startHostInShow(settings, show->script, show->window);
    return true;
}

}  // namespace platform
