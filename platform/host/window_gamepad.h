// Gamepads on the window, opened as they are plugged in: the direction pad
// and the buttons press the program's keys (program_controls.h), which then
// go the keyboard's way, through the program's key map.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/keys.h"
#include "platform/program_controls.h"

namespace platform {

struct GamepadKey {
    PcKey key;  // a host key, before the program's key map
    bool down;
};

void openGamepads();
void closeGamepads();
// A gamepad plugged in or out: opened or closed. True when `e` was one.
bool gamepadPlugged(const SDL_Event& e);
// The key a gamepad's button event presses or lets go under `controls`;
// none for an event of no gamepad button, or a button the program has not.
std::optional<GamepadKey> gamepadKey(const SDL_Event& e, const ProgramControls& controls);

}  // namespace platform
