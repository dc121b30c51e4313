// The BIOS and DOS services the programs call: video and wait services, the
// keyboard interrupt that fills the type-ahead buffer, the console reads on
// that buffer, and the clock.
#include <array>

#include "platform/devices.h"
#include "platform/dos.h"
#include "platform/machine.h"

namespace platform {

namespace {

inline constexpr std::uint64_t kModeSetNs = 5'000'000;   // reprogramming the CRTC and DAC

// Set-1 make codes 00h..39h to characters, unshifted and shifted.
constexpr std::array<char, 0x3A> kPlain{
    0, 27, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', 8, 9,
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '[', ']', 13, 0,
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'', '`', 0,
    '\\', 'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/', 0, '*', 0, ' '};
constexpr std::array<char, 0x3A> kShifted{
    0, 27, '!', '@', '#', '$', '%', '^', '&', '*', '(', ')', '_', '+', 8, 9,
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '{', '}', 13, 0,
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', ':', '"', '~', 0,
    '|', 'Z', 'X', 'C', 'V', 'B', 'N', 'M', '<', '>', '?', 0, '*', 0, ' '};
constexpr std::array<char, 13> kKeypadDigits{'7', '8', '9', '-', '4', '5', '6', '+', '1', '2', '3', '0', '.'};

void storeKey(BiosState& bios, std::uint8_t scan, std::uint8_t character)
{
    if (bios.count == bios.buffer.size() - 1) return;  // full: the real BIOS beeps
    bios.buffer[(bios.head + bios.count) % bios.buffer.size()] =
        static_cast<std::uint16_t>(scan << 8 | character);
    ++bios.count;
}

std::uint8_t characterFor(const BiosState& bios, std::uint8_t scan)
{
    const bool shift = bios.leftShift || bios.rightShift;
    if (scan >= 0x47 && scan <= 0x53) {
        if (scan == 0x4A || scan == 0x4E) return static_cast<std::uint8_t>(kKeypadDigits[scan - 0x47]);
        return bios.numLock != shift ? static_cast<std::uint8_t>(kKeypadDigits[scan - 0x47]) : 0;
    }
    if (scan >= kPlain.size()) return 0;  // function keys
    char c = shift ? kShifted[scan] : kPlain[scan];
    if (c >= 'a' && c <= 'z' && bios.capsLock) c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z' && bios.capsLock) c = static_cast<char>(c - 'A' + 'a');
    if (bios.ctrl && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c = static_cast<char>((c & 0x1F));
    return static_cast<std::uint8_t>(c);
}

void interpret(BiosState& bios, std::uint8_t code)
{
    if (code == 0xE0) {
        bios.extendedPrefix = true;
        return;
    }
    // Protocol bytes. AAh is not among them here: after power-on it is also
    // the release of the left Shift.
    if (code == 0xFA || code == 0xFE || code == 0xEE || code == 0x00 || code == 0xFF) return;
    const bool extended = bios.extendedPrefix;
    bios.extendedPrefix = false;
    const bool release = (code & 0x80) != 0;
    const auto scan = static_cast<std::uint8_t>(code & 0x7F);
    switch (scan) {
    case 0x2A: if (!extended) bios.leftShift = !release; return;  // E0 2A is a fake shift
    case 0x36: if (!extended) bios.rightShift = !release; return;
    case 0x1D: bios.ctrl = !release; return;
    case 0x38: bios.alt = !release; return;
    case 0x3A: if (!release) bios.capsLock = !bios.capsLock; return;
    case 0x45: if (!release) bios.numLock = !bios.numLock; return;
    default: break;
    }
    if (release) return;
    if (extended) {
        if (scan == 0x1C) storeKey(bios, scan, 13);        // keypad Enter
        else if (scan == 0x35) storeKey(bios, scan, '/');  // keypad slash
        else storeKey(bios, scan, 0);                      // the cursor block
        return;
    }
    storeKey(bios, scan, characterFor(bios, scan));
}

void setVideoMode(std::uint8_t mode)
{
    vgaSetMode(state().vga, mode == 0x13 ? VideoMode::Graphics : VideoMode::Text);
    waitUntilNs(nowNs() + kModeSetNs);
}

}  // namespace

void biosKeyboardInterrupt()
{
    const std::uint8_t code = dos::inportb(0x60);
    interpret(state().bios, code);
    dos::outportb(0x20, 0x20);
}

}  // namespace platform

namespace dos {

void int86(int intno, const REGS& in, REGS& out)
{
    using namespace platform;
    const REGS regs = in;
    out = regs;
    out.carry = false;
    chargeNs(speed().nsPerDosCall);
    const auto ah = static_cast<std::uint8_t>(regs.ax >> 8);
    const auto al = static_cast<std::uint8_t>(regs.ax & 0xFF);
    if (intno == 0x10 && ah == 0x00) {
        setVideoMode(al);
    } else if (intno == 0x10 && ah == 0x0F) {
        // AL = the current mode, AH = columns on the screen, BH = page 0.
        const bool graphics = state().vga.mode == VideoMode::Graphics;
        out.ax = graphics ? 0x2813 : 0x5003;
        out.bx = 0;
    } else if (intno == 0x10 && ah == 0x12 && (regs.bx & 0xFF) == 0x36) {
        state().vga.refreshOn = al == 0;
        out.ax = static_cast<std::uint16_t>((regs.ax & 0xFF00) | 0x12);  // function supported
    } else if (intno == 0x15 && ah == 0x86) {
        const std::uint64_t us = static_cast<std::uint64_t>(regs.cx) << 16 | regs.dx;
        waitUntilNs(nowNs() + us * kNsPerUs);
    } else {
        out.carry = true;  // not a service this BIOS has
    }
    safePoint();
}

int kbhit()
{
    using namespace platform;
    chargeNs(speed().nsPerDosCall);
    safePoint();
    const BiosState& bios = state().bios;
    return bios.count > 0 || bios.pendingScan >= 0;
}

int getch()
{
    using namespace platform;
    chargeNs(speed().nsPerDosCall);
    BiosState& bios = state().bios;
    if (bios.pendingScan >= 0) {
        const int scan = bios.pendingScan;
        bios.pendingScan = -1;
        return scan;
    }
    while (bios.count == 0) idle();
    const std::uint16_t key = bios.buffer[bios.head];
    bios.head = static_cast<std::uint8_t>((bios.head + 1) % bios.buffer.size());
    --bios.count;
    const int character = key & 0xFF;
    if (character == 0) bios.pendingScan = key >> 8;
    return character;
}

long clock()
{
    using namespace platform;
    chargeNs(speed().nsPerDosCall);
    safePoint();
    return static_cast<long>(nowNs() / kTimerTickNs);
}

long time()
{
    using namespace platform;
    chargeNs(speed().nsPerDosCall);
    safePoint();
    return static_cast<long>(state().clock.bootWallSeconds + nowNs() / 1'000'000'000u);
}

}  // namespace dos
