// Pacing the machine against a real clock, for the hosts that run in real
// time (the window, the page, a program in the shell's window): the period
// machine's costs are floors, so the machine never runs ahead of the real
// clock, and a host that fell far behind skips ahead rather than racing to
// catch up.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/machine.h"
#include "platform/settings.h"

namespace platform {

inline constexpr std::uint64_t kPaceStepNs = 1'000'000;   // look at the real clock every machine ms
inline constexpr std::uint64_t kCatchUpNs = 100'000'000;  // further behind than this, skip ahead

enum class PaceAction : std::uint8_t {
    Run,        // on time: go on
    Sleep,      // ahead: wait until the real clock reaches the machine's
    SkipAhead,  // far behind: move the machine's clock on by `ns`
};

struct Pace {
    PaceAction action;
    std::uint64_t ns;  // Sleep: until this real time; SkipAhead: by this much
};

Pace pace(std::uint64_t machineNs, std::uint64_t realNs);

// What a host that runs the machine in real time gives the pacing.
struct RealTimeHost {
    std::function<std::uint64_t()> realNs;  // its clock, from the machine's start on
    // Its turn (events, a present) when the machine is on time or behind;
    // the host keeps its own time for it.
    std::function<void()> turn;
    // Until its clock reaches the machine's `ns`, with its turns meanwhile.
    std::function<void(std::uint64_t ns)> sleepUntil;
};
// The run the settings replay: in a key log's replay the pacing moves the
// clock on by the log's skips at its looks at their times, where the logged
// run's real-time host fell behind, and never by a real clock of its own; a
// loaded state's run goes in virtual time (unpaced, the host given no turn)
// up to the state's time, then in real time from there.
void replayRun(const Settings& settings);
// Fast-forward: while on, a real-time host's machine runs unpaced on its
// speed profile (what the run does is unchanged), the host still given its
// turns; when it ends, real time goes on from the machine's time.
void setFastForward(bool on);
bool fastForwarding();

// The hooks of a run in virtual time: `frameScanned`, and in a replay whose
// log has skips the pacing's looks at the clock, to make them.
HostHooks virtualTimeHooks(std::function<void()> frameScanned);

// The machine's hooks for such a host: at the first safe point of every
// machine millisecond the machine is paced (pace) and the host has its turn;
// when the machine waits, the host sleeps until the wait's end. The turns
// and sleeps run no hook within them. `frameScanned` is the host's own.
HostHooks realTimeHooks(RealTimeHost host, std::function<void()> frameScanned);

}  // namespace platform
