// Where the rotating view looks and how fast it travels.
#pragma once

#include <cstdint>

extern std::int16_t angle;     // viewing direction, a table index 0..127
extern std::int16_t dd;        // speed in map pixels per frame, 0..32
extern std::int16_t ddx, ddy;  // the view's displacement per frame in map pixels

// ddx, ddy from angle and dd: the product is negated before the arithmetic
// shift, so both round toward minus infinity.
void setDisplacement();
