// The debug port E9h, where the text routines tell what they drew.
#pragma once

#include <cstdint>

#include "platform/machine_state.h"

namespace platform {

inline constexpr std::uint16_t kDebugPort = 0xE9;

// One byte of a told string (machine_state.h). The port belongs to the
// emulator, not to the period PC: a write costs no time.
void debugPortWrite(MachineState& m, std::uint8_t value);

}  // namespace platform
