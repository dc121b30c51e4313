#include "window_gamepad.h"

namespace platform {

void openGamepads() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

void closeGamepads() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }

bool gamepadPlugged(const SDL_Event& e)
{
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        SDL_GameControllerOpen(e.cdevice.which);
        return true;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
        return true;
    }
    return false;
}

std::optional<GamepadKey> gamepadKey(const SDL_Event& e, const ProgramControls& controls)
{
    if (e.type != SDL_CONTROLLERBUTTONDOWN && e.type != SDL_CONTROLLERBUTTONUP) return std::nullopt;
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
    if (controls.pad) {
        switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadKey{PcKey::Up, down};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadKey{PcKey::Down, down};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadKey{PcKey::Left, down};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadKey{PcKey::Right, down};
        default: break;
        }
    }
    constexpr SDL_GameControllerButton kButtons[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                     SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
    for (std::size_t i = 0; i < std::size(kButtons) && i < controls.buttons.size(); ++i)
        if (button == kButtons[i]) return GamepadKey{controls.buttons[i], down};
    return std::nullopt;
}

}  // namespace platform
