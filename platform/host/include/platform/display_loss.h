// The window's display going away (the X server killed, or its connection
// lost): the program ends at once with a message and kDisplayLostStatus. Left
// to Xlib, the loss would call exit, whose teardown of the window waits on
// the dead display for ever.
#pragma once

#include <sysexits.h>

namespace platform {

// The exit status of a program whose window's display went away (EX_UNAVAILABLE, 69).
inline constexpr int kDisplayLostStatus = EX_UNAVAILABLE;

// From when the window system has connected to the display. A recording
// under way is saved first. An event sent to a window that is already gone
// (BadWindow on SendEvent) is not taken for a fault that ends the program.
void endOnDisplayLoss();

}  // namespace platform
