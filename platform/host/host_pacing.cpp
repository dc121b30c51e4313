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
    bool replaying = false;
    std::vector<ClockSkip> skips;
    std::size_t next = 0;
};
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
};

// The look at the clock, at the first safe point of every machine millisecond.
void look(Pacer& p)
{
    if (p.inHook || nowNs() < p.nextPaceNs) return;
    p.inHook = true;
    const std::uint64_t machine = nowNs();
    p.nextPaceNs = machine + kPaceStepNs;
    const Pace step = p.host ? pace(machine, p.host->realNs()) : Pace{PaceAction::Run, 0};
    if (step.action == PaceAction::Sleep) {
        p.host->sleepUntil(step.ns);
    } else {
        if (p.host) p.host->turn();
        std::uint64_t skip = step.action == PaceAction::SkipAhead ? step.ns : 0;
        if (replay().replaying) skip = loggedSkipAt(machine);
        if (skip > 0) {
            noteClockSkip(skip);
            advanceClock(skip);
        }
    }
    p.inHook = false;
}

}  // namespace

void replaySkips(bool replaying, std::vector<ClockSkip> skips)
{
    replay() = Replay{replaying, std::move(skips), 0};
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
        if (p.inHook) return;
        p.inHook = true;
        p.host->sleepUntil(machineNs);
        p.inHook = false;
    };
    return {[pacer] { look(*pacer); }, std::move(waitUntil), std::move(frameScanned)};
}

}  // namespace platform
