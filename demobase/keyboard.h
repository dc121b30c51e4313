// The keyboard driver: while a program runs, the keyboard speaks scan-code
// set 3 with every key in make/release mode (one code on press, one on
// release, no repeats), and our own handler on interrupt vector 9 keeps the
// key tables up to date. The BIOS sees no key until restoreKBDInt.
//
// A key code is the byte from the controller's data port without bit 7;
// bit 7 set marks a release. With the controller's set-1 translation the
// keys the programs read arrive as the codes below, the keypad keys whatever
// the Num Lock state, and each key as exactly one byte.
#pragma once

#include <array>
#include <cstdint>

#include "platform/dos.h"

inline constexpr std::uint8_t kKeySpace = 57;
inline constexpr std::uint8_t kKeyPad8 = 72;
inline constexpr std::uint8_t kKeyPad4 = 75;
inline constexpr std::uint8_t kKeyPad5 = 76;
inline constexpr std::uint8_t kKeyPad6 = 77;
inline constexpr std::uint8_t kKeyPad2 = 80;
inline constexpr std::uint8_t kKeyDown = 85;   // the separate cursor block
inline constexpr std::uint8_t kKeyLeft = 86;
inline constexpr std::uint8_t kKeyEsc = 100;
inline constexpr std::uint8_t kKeyUp = 120;
inline constexpr std::uint8_t kKeyRight = 125;

// Written by the handler at any moment, one byte at a time; the main flow
// reads them afresh on every access. A loop that waits on an entry calls
// dos::idle() on every pass.
extern std::array<volatile std::uint8_t, 128> _KS;  // 1 while the key is held
extern std::array<volatile std::uint8_t, 128> _KE;  // 1 once pressed; the program clears it
extern volatile std::uint8_t _KBHIT;                // the code of the latest press

// The vector 9 handler that was installed before setNewKBDInt.
extern dos::InterruptHandler oldKBD;

// Send one byte to the keyboard with interrupts disabled: three attempts,
// each waiting at most 60000 status reads for the controller to take the
// byte and as many for an answer. 0 on acknowledge (FAh), else -1.
std::int16_t sendKBD(std::uint8_t d);

// The IRQ1 handler: one byte from the controller into the tables, then the
// end of interrupt. The byte never goes on to the BIOS.
void keyStatusCheck();

// Set 3, make/release for all keys, then our handler on vector 9. The
// keyboard's answers are not examined.
void setNewKBDInt();
// The old handler back on vector 9, then scan-code set 2. The tables keep
// their contents.
void restoreKBDInt();
// Whether our handler is the one on vector 9.
bool newKBDIntInstalled();
