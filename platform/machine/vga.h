// The VGA's registers as mode 13h programs use them: the DAC's write port
// pair and the mode the BIOS sets.
#pragma once

#include <cstdint>

#include "platform/machine_state.h"

namespace platform {

inline constexpr std::uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr std::uint16_t kDacDataPort = 0x3C9;
inline constexpr std::uint16_t kInputStatusPort = 0x3DA;

void vgaWriteDac(VgaState& vga, std::uint16_t port, std::uint8_t value);
void vgaSetMode(VgaState& vga, VideoMode mode);  // clears both screens, loads the default DAC

}  // namespace platform
