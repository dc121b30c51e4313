// Everything the emulated PC's hardware holds, in one plain struct with no
// pointers inside, so it could live in memory shared between processes.
// Interrupt vectors are not here: they hold the program's own code addresses.
#pragma once

#include <array>
#include <cstdint>

#include "platform/keys.h"

namespace platform {

enum class VideoMode : std::uint8_t { Text = 0x03, Graphics = 0x13 };

struct VgaState {
    VideoMode mode = VideoMode::Text;
    bool refreshOn = true;
    std::array<std::uint8_t, 65536> memory{};   // the window at segment A000h
    std::array<std::uint8_t, 768> dac{};        // 6-bit red, green, blue per entry
    std::uint8_t writeIndex = 0;                // port 3C8h
    std::uint8_t phase = 0;                     // 0 red, 1 green, 2 blue of port 3C9h
    std::array<std::uint8_t, 3> latch{};        // the entry is written when blue arrives
    std::uint64_t framesScanned = 0;            // frames whose scan-out has begun
};

// The keyboard itself: scan-code set, key modes, typematic repeat, and the
// bytes it still has to send to the controller.
struct KeyboardState {
    std::uint8_t scanSet = 2;
    std::array<std::uint8_t, kKeyCount> set3Mode{};  // KeyMode bits per key
    std::array<bool, kKeyCount> held{};
    std::uint8_t awaitingArgumentFor = 0;  // a command whose data byte comes next
    std::uint8_t lastSent = 0;             // for the host's resend request
    bool scanning = true;
    std::uint8_t reply = 0;                // KeyboardReply: normal, resend, silent

    std::uint8_t typematicKey = 0xFF;      // the key that repeats, or none
    std::uint64_t typematicAtNs = 0;
    std::uint32_t typematicDelayNs = 500'000'000;
    std::uint32_t typematicPeriodNs = 91'743'119;  // 10.9 characters per second

    std::array<std::uint8_t, 64> queue{};  // bytes waiting to go out
    std::uint8_t queueHead = 0;
    std::uint8_t queueCount = 0;
    bool sending = false;                  // a byte is on the wire
    std::uint8_t sendingByte = 0;
    std::uint64_t sendDoneNs = 0;

    bool receiving = false;                // a byte from the host is on the wire
    std::uint8_t receivingByte = 0;
    std::uint64_t receiveDoneNs = 0;
};

// The 8042 keyboard controller on ports 60h and 64h.
struct ControllerState {
    std::uint8_t output = 0;
    bool outputFull = false;
    std::uint8_t commandByte = 0x45;       // IRQ1 on, system flag, translation on
    bool breakPrefixSeen = false;          // translation: F0 sets bit 7 of the next code
    std::uint8_t awaitingDataFor = 0;      // a controller command whose data byte comes next
    bool inputFull = false;                // the host's byte is not yet taken
    std::uint64_t inputTakenNs = 0;
};

// The interrupt controller and the CPU's interrupt flag.
struct InterruptState {
    bool enabled = true;                   // IF
    std::uint8_t handlerDepth = 0;         // inside an interrupt handler
    bool irq1InService = false;            // until the handler's end of interrupt
    std::uint8_t mask = 0;                 // port 21h
};

// The BIOS data area's keyboard part and the console's pending second byte.
struct BiosState {
    std::array<std::uint16_t, 16> buffer{};  // scan code << 8 | character
    std::uint8_t head = 0;
    std::uint8_t count = 0;
    bool extendedPrefix = false;           // E0 seen
    bool leftShift = false, rightShift = false, ctrl = false, alt = false;
    bool capsLock = false, numLock = true;
    std::int16_t pendingScan = -1;         // getch's second byte of an extended key
};

struct ClockState {
    std::uint64_t nowNs = 0;
    double costCarryNs = 0;                // fractions of a nanosecond still owed
    std::uint64_t bootWallSeconds = 0;     // the wall clock at boot
    std::uint32_t freeMemory = 0;          // conventional memory left for farmalloc
};

struct MachineState {
    VgaState vga;
    KeyboardState keyboard;
    ControllerState controller;
    InterruptState interrupts;
    BiosState bios;
    ClockState clock;
};

}  // namespace platform
