// Each program's key map in the window, for keyboards without a keypad.
#pragma once

#include <string_view>
#include <vector>

#include "platform/settings.h"

namespace platform {

// The key map the window gives `program`: the user's when one is set, else
// the program's own default (platform/host/keymaps.txt; none for a program
// it does not name).
std::vector<KeyMapping> programKeyMap(const Settings& settings, std::string_view program);

}  // namespace platform
