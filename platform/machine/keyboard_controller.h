// The 8042 keyboard controller: the output buffer the program reads at port
// 60h, the status register at 64h, IRQ1 while a byte waits, and the PC/AT's
// translation of the keyboard's codes into set 1.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine_state.h"

namespace platform {

inline constexpr std::uint16_t kControllerDataPort = 0x60;
inline constexpr std::uint16_t kControllerStatusPort = 0x64;

std::uint8_t controllerReadData(ControllerState& kbc);      // port 60h
std::uint8_t controllerStatus(const ControllerState& kbc);  // port 64h
// A byte written to port 60h; returns it when it goes on to the keyboard.
std::optional<std::uint8_t> controllerWriteData(ControllerState& kbc, std::uint8_t value, std::uint64_t nowNs);
void controllerWriteCommand(ControllerState& kbc, std::uint8_t value, std::uint64_t nowNs);  // port 64h
// False while the output buffer is full: the controller holds the keyboard's clock line.
bool controllerCanAccept(const ControllerState& kbc);
void controllerAccept(ControllerState& kbc, std::uint8_t byte);  // from the keyboard
bool controllerRequestsIrq1(const ControllerState& kbc);
std::uint64_t controllerNextEventNs(const ControllerState& kbc);
void controllerRunEvents(ControllerState& kbc, std::uint64_t nowNs);

}  // namespace platform
