// The debug port E9h, the emulators' convention for a program telling its
// host what it does: the text routines tell each string they have drawn, so
// that a host can caption it. On a PC without the port the writes go nowhere.
#pragma once

#include <cstdint>
#include <span>

inline constexpr std::uint16_t kDebugPort = 0xE9;

// The string `st` (up to its first 0 byte or the span's end) drawn in the
// box `width` pixels wide and 16 high from (x, y): x, y and width as 16-bit
// values, low byte first, then the string's bytes and a 0.
void tellDrawnText(std::int16_t x, std::int16_t y, std::int16_t width, std::span<const std::uint8_t> st);
