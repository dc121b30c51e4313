#include "platform/host_pacing.h"

#include <memory>
#include <utility>

namespace platform {

Pace pace(std::uint64_t machineNs, std::uint64_t realNs)
{
    if (machineNs > realNs) return {PaceAction::Sleep, machineNs};
    if (realNs - machineNs > kCatchUpNs) return {PaceAction::SkipAhead, realNs - machineNs};
    return {PaceAction::Run, 0};
}

HostHooks realTimeHooks(RealTimeHost host, std::function<void()> frameScanned)
{
    struct Pacer {
        RealTimeHost host;
        std::uint64_t nextPaceNs = 0;  // machine time of the next look at the real clock
        bool inHook = false;
    };
    auto pacer = std::make_shared<Pacer>(Pacer{std::move(host)});
    auto safePoint = [pacer] {
        Pacer& p = *pacer;
        if (p.inHook || nowNs() < p.nextPaceNs) return;
        p.inHook = true;
        const std::uint64_t machine = nowNs();
        p.nextPaceNs = machine + kPaceStepNs;
        const Pace step = pace(machine, p.host.realNs());
        if (step.action == PaceAction::Sleep) {
            p.host.sleepUntil(step.ns);
        } else {
            p.host.turn();
            if (step.action == PaceAction::SkipAhead) advanceClock(step.ns);
        }
        p.inHook = false;
    };
    auto waitUntil = [pacer](std::uint64_t machineNs) {
        Pacer& p = *pacer;
        if (p.inHook) return;
        p.inHook = true;
        p.host.sleepUntil(machineNs);
        p.inHook = false;
    };
    return {std::move(safePoint), std::move(waitUntil), std::move(frameScanned)};
}

}  // namespace platform
