// A program of a show: it has no host of its own. In the runner's window it
// runs its machine in real time, paced against the show's start; it
// publishes each frame the monitor completes for the window, presses the
// keys the window sends, holds still while the window pauses, and ends when
// the runner says so. In a window or headless, while the runner records, it
// sends the runner every frame.
#include <algorithm>
#include <chrono>
#include <optional>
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
// A machine ahead of the show's clock sleeps past its time to this much
// after the sleep began at least (the runner's window presents once a
// refresh), and catches up from there: a program that computes wakes every
// few milliseconds, not every machine millisecond.
inline constexpr std::uint64_t kCatchUpEveryNs = 16'000'000;

struct ShowProgram {
    SharedShow* show = nullptr;
    bool stopping = false;  // the runner's stop is on the machine's clock
    std::optional<std::uint64_t> publishedVersion;  // of the glass last published
};

ShowProgram& program()
{
    static auto* p = new ShowProgram;  // reached from exit handlers
    return *p;
}

std::int64_t realNs() { return steadyNowNs() - realStart(*program().show); }

// The show's clock, never before its start, for the pacing.
std::uint64_t pacingNs() { return static_cast<std::uint64_t>(std::max<std::int64_t>(realNs(), 0)); }

// The runner's word and the window's keys.
void hostTurn()
{
    SharedShow& show = *program().show;
    for (;;) {
        if (const std::int32_t status = haltWord(show)) {
            if (!program().stopping) stopFromHost(status);
            program().stopping = true;
            break;
        }
        if (runnerFastForwards(show) != fastForwarding()) setFastForward(runnerFastForwards(show));
        if (!runnerPauses(show)) break;
        endIfRunnerGone();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pressHostKeys(show);
}

// Sleep until real time reaches the machine's and kCatchUpEveryNs has
// passed, or a key came once it has reached it, seeing to the runner every
// kHostTurnNs meanwhile, and once more at the end; fast-forward, turned on
// meanwhile, ends the sleep.
void sleepUntil(std::uint64_t machineNs)
{
    const auto machine = static_cast<std::int64_t>(machineNs);
    const std::int64_t start = realNs();
    if (start >= machine) {
        hostTurn();
        endIfRunnerGone();
        return;
    }
    const std::int64_t wake = std::max(machine, start + static_cast<std::int64_t>(kCatchUpEveryNs));
    for (;;) {
        const std::uint32_t keysRead = program().show->keysRead.load(std::memory_order_relaxed);
        hostTurn();
        if (fastForwarding()) return;
        endIfRunnerGone();
        const std::int64_t real = realNs();
        const bool keyCame = program().show->keysRead.load(std::memory_order_relaxed) != keysRead;
        if (real >= machine && (real >= wake || keyCame)) return;
        // Past the machine's time the sleep is a frame's at most, in one.
        const std::int64_t rest = real < machine ? std::min<std::int64_t>(machine - real, kHostTurnNs) : wake - real;
        std::this_thread::sleep_for(std::chrono::nanoseconds(rest));
    }
}

// Each frame the monitor completes: the window's latest where it changed,
// and the runner's recording's next while it records.
void onFrameScanned()
{
    SharedShow& show = *program().show;
    if (show.window && program().publishedVersion != shownFrameVersion()) {
        publishFrame(show, shownFrame());
        program().publishedVersion = shownFrameVersion();
    }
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
    replayRun(settings);
    if (show->window) attachHost(realTimeHooks({pacingNs, hostTurn, sleepUntil}, onFrameScanned));
    else attachHost(virtualTimeHooks(onFrameScanned));
    startHostInShow(settings, show->script, show->window);
    return true;
}

}  // namespace platform
