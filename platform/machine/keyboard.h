// The keyboard: key presses into scan codes, typematic repeat, the host's
// commands, and its bytes one at a time over the serial line. It knows the
// time it is given and whether the controller takes a byte; nothing else.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keys.h"
#include "platform/machine_state.h"

namespace platform {

void keyboardReset(KeyboardState& kbd);  // power-on defaults
void keyboardPress(KeyboardState& kbd, PcKey key, std::uint64_t nowNs);
void keyboardRelease(KeyboardState& kbd, PcKey key);
void keyboardQueue(KeyboardState& kbd, std::uint8_t byte);
void keyboardReceive(KeyboardState& kbd, std::uint8_t byte, std::uint64_t nowNs);  // starts arriving

// `controllerReady`: the controller would take a byte now.
std::uint64_t keyboardNextEventNs(const KeyboardState& kbd, bool controllerReady, std::uint64_t nowNs);
// Finishes what is due by now; returns the byte that has crossed the wire, if one has.
std::optional<std::uint8_t> keyboardRunEvents(KeyboardState& kbd, std::uint64_t nowNs);
// The controller takes bytes: the next waiting one starts over the wire.
void keyboardSendNext(KeyboardState& kbd, std::uint64_t nowNs);

}  // namespace platform
