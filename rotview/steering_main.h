// The main of both rotating views.
#pragma once

#include "demobase/keyboard.h"
#include "rotview/heading.h"
#include "rotview/steering.h"

// The whole program: initialize, one steer and moveScreen per frame until
// Esc has been pressed, closeSystem. Inline, so that it is compiled into the
// program's main beside the program's own three routines.
inline void steeringMain()
{
    angle = 0;
    dd = 0;
    ddx = 0;
    ddy = 0;
    initialize();
    while (_KE[kKeyEsc] == 0) {
        steer();
        moveScreen(angle);
    }
    closeSystem();
}
