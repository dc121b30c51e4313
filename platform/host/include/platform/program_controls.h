// Each program's controls for a gamepad or a touch screen
// (platform/host/controls.txt, built in): whether it has the direction pad,
// and the keys of its buttons, A, B, X, Y in turn.
#pragma once

#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace platform {

struct ProgramControls {
    bool pad = false;             // the direction pad presses the cursor keys
    std::vector<PcKey> buttons;   // A, B, X, Y in turn
};

// None for a program the table does not name.
ProgramControls programControls(std::string_view program);

}  // namespace platform
