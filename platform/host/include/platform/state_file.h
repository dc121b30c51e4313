// A saved state: the run of one program up to a moment, as the input that
// makes it (a key log) and the moment, so that loading it replays the run in
// virtual time on the same speed profile up to that moment and goes on from
// there. A text file:
//
//   kavdemos state 1
//   program NAME
//   speed 386|486|486isa|unlimited
//   time NANOSECONDS
//   KEY LOG (the DEMO_KEYS syntax, to the end of the file)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/settings.h"

namespace platform {

inline constexpr std::string_view kStateHeader = "kavdemos state 1";

struct SavedState {
    std::string program;
    SpeedName speed = SpeedName::Dx2_66;
    std::uint64_t atNs = 0;
    std::string keyLog;   // as the key log wrote it
};

std::string stateText(const SavedState& state);
// Throws SettingError naming what is wrong (another file, another version,
// a missing or bad line, a bad key log).
SavedState parseState(std::string_view text);

}  // namespace platform
