// A gamepad as each program's keys: the direction pad as the cursor keys for
// the programs that walk or steer, the buttons A, B, X, Y as the program's
// keys in turn (controls.txt), nothing for a button the program has not.
#include <gtest/gtest.h>

#include <optional>

#include "platform/host/window_gamepad.h"
#include "platform/keys.h"
#include "platform/program_controls.h"

namespace {

using platform::PcKey;

SDL_Event button(SDL_GameControllerButton which, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(which);
    return e;
}

TEST(Gamepad, ButtonsPressEachProgramsKeys)
{
    constexpr auto A = SDL_CONTROLLER_BUTTON_A, B = SDL_CONTROLLER_BUTTON_B, X = SDL_CONTROLLER_BUTTON_X,
                   Y = SDL_CONTROLLER_BUTTON_Y, kUp = SDL_CONTROLLER_BUTTON_DPAD_UP,
                   kLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT, kStart = SDL_CONTROLLER_BUTTON_START;
    const struct {
        const char* program;
        SDL_GameControllerButton button;
        std::optional<PcKey> key;
    } cases[] = {
        {"intro", A, PcKey::Space},     {"intro", B, PcKey::Esc},       {"intro", X, std::nullopt},
        {"intro", kUp, PcKey::Up},      {"fieldwalk", kLeft, PcKey::Left},
        {"tileroll", A, PcKey::Kp5}, {"tileroll", B, PcKey::Esc},   {"tileroll", kLeft, PcKey::Left},
        {"pcxshow", A, PcKey::Space},   {"pcxshow", Y, std::nullopt},   {"pcxshow", kUp, std::nullopt},
        {"kavdemo", X, PcKey::Kp5}, {"kavdemo", Y, PcKey::B},       {"kavdemo", kStart, std::nullopt},
        {"brawl", A, std::nullopt},     {"brawl", kUp, std::nullopt},   {"notaprogram", A, std::nullopt},
    };
    for (const auto& c : cases) {
        const platform::ProgramControls controls = platform::programControls(c.program);
        for (const bool down : {true, false}) {
            const auto key = platform::gamepadKey(button(c.button, down), controls);
            ASSERT_EQ(key.has_value(), c.key.has_value()) << c.program << " button " << int(c.button);
            if (key) {
                EXPECT_EQ(key->key, *c.key) << c.program << " button " << int(c.button);
                EXPECT_EQ(key->down, down);
            }
        }
    }
}

TEST(Gamepad, OnlyButtonEventsAreKeys)
{
    SDL_Event motion{};
    motion.type = SDL_CONTROLLERAXISMOTION;
    EXPECT_FALSE(platform::gamepadKey(motion, platform::programControls("intro")));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(platform::gamepadKey(key, platform::programControls("intro")));
}

}  // namespace
