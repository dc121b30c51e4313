// Whether a machine's state is one the machine can run on: every field that
// indexes, counts or bounds a loop within its range, every flag 0 or 1, every
// cost a finite number. A state that crossed a process boundary (the shared
// machine of a show) is checked before it is used.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine_state.h"

namespace platform {

// The latest machine time a state may hold: 292 years, far short of where
// the clock's arithmetic would wrap.
inline constexpr std::uint64_t kLatestClockNs = std::uint64_t{1} << 63;

// The first field out of its range, as "monitor.lastDac is 255 (at most
// 200)", or empty when every field is in range.
std::string machineStateFault(const MachineState& state);

}  // namespace platform
