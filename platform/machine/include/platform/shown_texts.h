// The strings a program told the debug port it drew (machine_state.h), as
// far as they are still on the screen: what the hosts caption.
#pragma once

#include <vector>

#include "platform/machine_state.h"

namespace platform {

// The told strings whose boxes still hold their pixels, in graphics mode,
// oldest first.
std::vector<ShownText> textsOnScreen(const MachineState& m);

}  // namespace platform
