// The steering loop both rotating views run as their main: keypad 4 and 6
// turn, keypad 5 accelerates (the view coasts to a stop once it is let go),
// Esc ends. Each program that runs it defines the three routines below.
#pragma once

#include <cstdint>

void initialize();
void closeSystem();
void moveScreen(std::int16_t angle);  // draw the view for the current origin and angle

// One frame's turning, speed and scrolling, from the keys held now.
void steer();
