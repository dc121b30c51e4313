// Sine and cosine of the 128 viewing directions, scaled by 256: entry i is
// the angle i*pi/64, so 0..127 is one full turn.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kAngleSteps = 128;

extern std::array<std::int16_t, kAngleSteps> sin_table;
extern std::array<std::int16_t, kAngleSteps> cos_table;

// 256*sin + 0.5 truncated toward zero: positive values round to nearest,
// negative ones move toward zero, so the tables run from -255 to 256.
void makeTable();
