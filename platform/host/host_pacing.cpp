#include "platform/host_pacing.h"

#include <memory>
#include <optional>
#include <utility>

#include "key_log.h"

namespace platform {

Pace pace(std::uint64_t machineNs, std::uint64_t realNs)
{
    if (machineNs > realNs) return {PaceAction::Sleep, machineNs};
    if (realNs - machineNs > kCatchUpNs) return {PaceAction::SkipAhead, realNs - machineNs};
    return {PaceAction::Run, 0};
}

namespace {

struct Replay {
    bool replaying = false;          // a key log's run: its skips, none of the real clock's
    std::vector<ClockSkip> skips;
    std::size_t next = 0;
    std::uint64_t replayUntilNs = 0;  // the log's skips before this time, the real clock's after
    std::uint64_t loadAtNs = 0;       // a loaded state's time: virtual time until then
};

// Fast-forward: the machine unpaced, the host still given its turns; each
// time it ends, the real clock is counted again from the machine's time.
struct FastForward {
    bool on = false;
    std::uint64_t ends = 0;
};
FastForward& fast()
{
    static FastForward f;
    return f;
}
Replay& replay()
{
    static auto* r = new Replay;  // reached from exit handlers
    return *r;
}

// The logged skip due at this look at the clock, if any (0: none); skips
// whose look was passed are dropped.
std::uint64_t loggedSkipAt(std::uint64_t machineNs)
{
    Replay& r = replay();
    while (r.next < r.skips.size() && r.skips[r.next].atNs < machineNs) ++r.next;
    if (r.next < r.skips.size() && r.skips[r.next].atNs == machineNs) return r.skips[r.next++].ns;
    return 0;
}

struct Pacer {
    std::optional<RealTimeHost> host;  // none: virtual time
    std::uint64_t nextPaceNs = 0;  // machine time of the next look at the real clock
    bool inHook = false;
    // A loaded state's run reaches its time in virtual time; from there on
    // the real clock is counted from that moment: `lagNs` ahead.
    std::int64_t lagNs = 0;
    bool caughtUp = false;
    std::uint64_t fastEndsSeen = 0;
};

bool inVirtualTime() { return nowNs() < replay().loadAtNs; }

// The host's real clock as the machine is paced against it.
std::uint64_t pacingRealNs(Pacer& p)
{
    if ((!p.caughtUp && replay().loadAtNs > 0) || p.fastEndsSeen != fast().ends) {
        p.lagNs = static_cast<std::int64_t>(nowNs()) - static_cast<std::int64_t>(p.host->realNs());
        p.caughtUp = true;
        p.fastEndsSeen = fast().ends;
    }
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(p.host->realNs()) + p.lagNs);
}

void sleepUntil(Pacer& p, std::uint64_t machineNs)
{
    pacingRealNs(p);
    p.host->sleepUntil(static_cast<std::uint64_t>(static_cast<std::int64_t>(machineNs) - p.lagNs));
}

// The look at the clock, at the first safe point of every machine millisecond.
void look(Pacer& p)
{
    if (p.inHook || nowNs() < p.nextPaceNs) return;
    p.inHook = true;
    const std::uint64_t machine = nowNs();
    p.nextPaceNs = machine + kPaceStepNs;
    const bool realTime = p.host && !inVirtualTime();
    const Pace step = realTime && !fast().on ? pace(machine, pacingRealNs(p)) : Pace{PaceAction::Run, 0};
    if (step.action == PaceAction::Sleep) {
        sleepUntil(p, step.ns);
    } else {
        if (realTime) p.host->turn();
        std::uint64_t skip = step.action == PaceAction::SkipAhead ? step.ns : 0;
        if (replay().replaying && machine < replay().replayUntilNs) skip = loggedSkipAt(machine);
        if (skip > 0) {
            noteClockSkip(skip);
            advanceClock(skip);
        }
    }
    p.inHook = false;
}

}  // namespace

void setFastForward(bool on)
{
    if (fast().on && !on) ++fast().ends;
    fast().on = on;
}

bool fastForwarding() { return fast().on; }

void replayRun(const Settings& settings)
{
    replay() = Replay{settings.keys.bootClock.has_value(), settings.keys.skips, 0,
                      settings.loadAtNs.value_or(UINT64_MAX), settings.loadAtNs.value_or(0)};
}

HostHooks virtualTimeHooks(std::function<void()> frameScanned)
{
    if (replay().skips.empty()) return {{}, {}, std::move(frameScanned)};
    auto pacer = std::make_shared<Pacer>();
    return {[pacer] { look(*pacer); }, {}, std::move(frameScanned)};
}

HostHooks realTimeHooks(RealTimeHost host, std::function<void()> frameScanned)
{
    auto pacer = std::make_shared<Pacer>(Pacer{std::move(host)});
    auto waitUntil = [pacer](std::uint64_t machineNs) {
        Pacer& p = *pacer;
        if (p.inHook || inVirtualTime()) return;
        p.inHook = true;
        if (fast().on) p.host->turn();
        else sleepUntil(p, machineNs);
        p.inHook = false;
    };
    return {[pacer] { look(*pacer); }, std::move(waitUntil), std::move(frameScanned)};
}

}  // namespace platform
