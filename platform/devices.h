// The devices inside the machine, as the machine core and the port
// decoder drive them. Each works on its part of MachineState.
#pragma once

#include <cstdint>

#include "platform/keys.h"
#include "platform/machine_state.h"
#include "platform/speed.h"

namespace platform {

inline constexpr std::uint64_t kNoEvent = UINT64_MAX;
inline constexpr std::uint64_t kTimerTickNs = 54'925'494;  // the BIOS timer, 18.2 Hz

// ---- VGA ------------------------------------------------------------------
inline constexpr std::uint64_t kLineNs = 31'778;            // 31.78 us per line
inline constexpr std::uint64_t kLinesPerFrame = 449;        // 70.086 Hz
inline constexpr std::uint64_t kFrameNs = kLineNs * kLinesPerFrame;
inline constexpr std::uint64_t kDisplayedLines = 400;
inline constexpr std::uint64_t kRetraceFirstLine = 412;     // vertical retrace: lines 412, 413
inline constexpr std::uint64_t kRetraceEndLine = 414;
inline constexpr std::uint64_t kLineDisplayNs = 25'422;     // 640 of 800 dot clocks

std::uint8_t vgaStatus(std::uint64_t nowNs);                // port 3DAh
std::uint64_t vgaNextStatusChange(std::uint64_t nowNs);
void vgaWriteDac(VgaState& vga, std::uint16_t port, std::uint8_t value);
void vgaSetMode(VgaState& vga, VideoMode mode);            // clears memory, loads the default DAC
std::uint64_t vgaNextFrameNs(const VgaState& vga);

// ---- Keyboard -------------------------------------------------------------
void keyboardPress(MachineState& m, PcKey key);
void keyboardRelease(MachineState& m, PcKey key);
void keyboardQueue(KeyboardState& kbd, std::uint8_t byte);
void keyboardReceive(MachineState& m, std::uint8_t byte);  // a byte from the host starts arriving
void keyboardReset(KeyboardState& kbd);                   // power-on defaults
std::uint64_t keyboardNextEventNs(const MachineState& m);
void keyboardRunEvents(MachineState& m);

// ---- Keyboard controller ----------------------------------------------------
std::uint8_t controllerReadData(ControllerState& kbc);     // port 60h
std::uint8_t controllerStatus(const ControllerState& kbc); // port 64h
void controllerWriteData(MachineState& m, std::uint8_t value);
void controllerWriteCommand(MachineState& m, std::uint8_t value);
bool controllerCanAccept(const ControllerState& kbc);
void controllerAccept(ControllerState& kbc, std::uint8_t byte);  // from the keyboard
bool controllerRequestsIrq1(const ControllerState& kbc);
std::uint64_t controllerNextEventNs(const ControllerState& kbc);
void controllerRunEvents(MachineState& m);

// ---- BIOS -----------------------------------------------------------------
void biosKeyboardInterrupt();                              // the BIOS's own vector 9

// ---- Machine core (for the devices and the DOS services) -------------------
void chargeNs(double ns);             // a cost, in (fractional) nanoseconds
const SpeedProfile& speed();
void deliverInterrupts();             // if enabled, run the pending IRQ1 handler
void safePoint();                     // interrupts, then the host's turn
void requestStop();                   // from a signal handler: end at the next safe point
bool stopIsRequested();               // for a host that holds the machine (paused)
void waitUntilNs(std::uint64_t targetNs);  // the machine idles until then
void idleUntilEvent();                // HLT: until the next event or timer tick
bool inputCanStillArrive();           // false once nothing can ever wake the machine
void notePortAccess(std::uint16_t port, std::uint8_t value, bool write);
void setVector(int intno, void (*handler)());
void (*vector(int intno))();
void setInterruptsEnabled(bool on);

}  // namespace platform
