// The window's keyboard: the host's keys as the PC's.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/keys.h"

namespace platform {

// The PC key at the host key's place on the keyboard; none for a key the
// PC's keyboard lacks.
std::optional<PcKey> pcKeyFor(SDL_Scancode code);
// Shift, Ctrl, Alt and the system keys alone: Alt+Enter begins with Alt.
bool isModifier(SDL_Scancode code);

}  // namespace platform
