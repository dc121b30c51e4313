// The VGA's registers as mode 13h programs use them: the DAC's write port
// pair and the mode the BIOS sets.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine_state.h"

namespace platform {

// The 16 text colours as 6-bit red, green, blue: black, blue, green, cyan,
// red, magenta, brown, light grey, then the same eight bright. They are the
// first 16 entries of the default 256-colour palette, and the DAC entries
// of mode 03h's attribute palette.
inline constexpr std::array<std::uint8_t, 48> kTextColours{
    0, 0, 0,    0, 0, 42,   0, 42, 0,   0, 42, 42,   42, 0, 0,   42, 0, 42,   42, 21, 0,   42, 42, 42,
    21, 21, 21, 21, 21, 63, 21, 63, 21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63};

inline constexpr std::uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr std::uint16_t kDacDataPort = 0x3C9;
inline constexpr std::uint16_t kInputStatusPort = 0x3DA;

void vgaWriteDac(VgaState& vga, std::uint16_t port, std::uint8_t value);
// Clears both screens, homes the cursor, loads the mode's DAC and attribute
// palette: in the graphics mode the default 256 colours through an attribute
// palette of 0..15; in the text mode the EGA's 64 colours in the DAC's first
// entries through the text attribute palette.
void vgaSetMode(VgaState& vga, VideoMode mode);

}  // namespace platform
