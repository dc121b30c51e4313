// The BIOS and DOS services the programs call: video and wait services, the
// console reads on the BIOS's type-ahead buffer, and the clock.
#include <optional>

#include "platform/cpu.h"
#include "platform/dos.h"

namespace dos {

void int86(int intno, const REGS& in, REGS& out)
{
    using namespace platform;
    const REGS regs = in;
    out = regs;
    out.carry = false;
    chargeNs(platform::speed().nsPerDosCall);
    const auto ah = static_cast<std::uint8_t>(regs.ax >> 8);
    const auto al = static_cast<std::uint8_t>(regs.ax & 0xFF);
    if (intno == 0x10 && ah == 0x00) {
        setVideoMode(al == 0x13 ? VideoMode::Graphics : VideoMode::Text);
    } else if (intno == 0x10 && ah == 0x0F) {
        // AL = the current mode, AH = columns on the screen, BH = page 0.
        const bool graphics = state().vga.mode == VideoMode::Graphics;
        out.ax = graphics ? 0x2813 : 0x5003;
        out.bx = 0;
    } else if (intno == 0x10 && ah == 0x12 && (regs.bx & 0xFF) == 0x36) {
        state().vga.refreshOn = al == 0;
        out.ax = static_cast<std::uint16_t>((regs.ax & 0xFF00) | 0x12);  // function supported
    } else if (intno == 0x16 && (ah == 0x00 || ah == 0x10)) {
        const KeyService service = ah == 0x10 ? KeyService::Enhanced : KeyService::Compatible;
        std::optional<std::uint16_t> key;
        while (!(key = biosReadKey(service, true))) idle();
        out.ax = *key;
    } else if (intno == 0x16 && (ah == 0x01 || ah == 0x11)) {
        const auto key = biosReadKey(ah == 0x11 ? KeyService::Enhanced : KeyService::Compatible, false);
        out.zero = !key;
        if (key) out.ax = *key;
    } else if (intno == 0x15 && ah == 0x86) {
        const std::uint64_t us = static_cast<std::uint64_t>(regs.cx) << 16 | regs.dx;
        waitUntilNs(nowNs() + us * kNsPerUs);
    } else {
        out.carry = true;  // not a service this BIOS has
    }
    safePoint();
}

void biosSetVideoMode(std::uint8_t mode)
{
    REGS regs;
    regs.ax = mode;  // AH = 00h: set video mode
    int86(0x10, regs, regs);
}

std::uint8_t biosVideoMode()
{
    REGS regs;
    regs.ax = 0x0F00;  // AH = 0Fh: get the current video mode
    int86(0x10, regs, regs);
    return static_cast<std::uint8_t>(regs.ax & 0xFF);
}

// The DOS console reads the keyboard through the enhanced service, as DOS
// does from 4.0 on with an enhanced keyboard, and hands a program the
// cursor block's E0h as the 00h that announces an extended key.
int kbhit()
{
    using namespace platform;
    chargeNs(platform::speed().nsPerDosCall);
    safePoint();
    return state().bios.pendingScan >= 0 || biosReadKey(KeyService::Enhanced, false);
}

int getch()
{
    using namespace platform;
    chargeNs(platform::speed().nsPerDosCall);
    BiosState& bios = state().bios;
    if (bios.pendingScan >= 0) {
        const int scan = bios.pendingScan;
        bios.pendingScan = -1;
        return scan;
    }
    std::optional<std::uint16_t> key;
    while (!(key = biosReadKey(KeyService::Enhanced, true))) idle();
    const int scan = *key >> 8;
    int character = *key & 0xFF;
    if (character == 0xE0 && scan != 0) character = 0;
    if (character == 0) bios.pendingScan = static_cast<std::int16_t>(scan);
    return character;
}

long clock()
{
    using namespace platform;
    chargeNs(platform::speed().nsPerDosCall);
    safePoint();
    // The run-time library counts from the BIOS tick count it read at start-up.
    return static_cast<long>(nowNs() / kTimerTickNs - programStartNs() / kTimerTickNs);
}

long time()
{
    using namespace platform;
    chargeNs(platform::speed().nsPerDosCall);
    safePoint();
    return static_cast<long>(state().clock.bootWallSeconds + nowNs() / 1'000'000'000u);
}

}  // namespace dos
