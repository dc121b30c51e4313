// The VGA registers the demo library programs directly.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t kDacWriteIndex = 0x3C8;  // the entry the next data write goes to
inline constexpr std::uint16_t kDacData = 0x3C9;        // red, green, blue; the index then advances
inline constexpr std::uint16_t kInputStatus = 0x3DA;    // input status 1

// Bits of input status 1.
inline constexpr std::uint8_t kDisplayOff = 0x01;  // no pixel is being displayed
inline constexpr std::uint8_t kRetrace = 0x08;     // the vertical retrace is in progress
