// The I/O port decoder: which device answers which port.
#include "platform/devices.h"
#include "platform/dos.h"
#include "platform/machine.h"

namespace platform {

namespace {

// Three reads of the status port in a row, nothing else between, with the
// same answer mean the program is polling it: skip to the next change
// instead of spinning. (Two reads alone may be a program looking twice.)
struct StatusPoll {
    std::uint64_t lastReadNs = UINT64_MAX;
    std::uint8_t lastValue = 0;
    int repeats = 0;
};
StatusPoll statusPoll;

std::uint8_t readStatusPort()
{
    const std::uint64_t now = nowNs();
    std::uint8_t value = vgaStatus(now);
    const bool same = statusPoll.lastReadNs == now && statusPoll.lastValue == value;
    statusPoll.repeats = same ? statusPoll.repeats + 1 : 0;
    if (statusPoll.repeats >= 2) {
        waitUntilNs(vgaNextStatusChange(now));
        value = vgaStatus(nowNs());
        statusPoll.repeats = 0;
    }
    return value;
}

}  // namespace

}  // namespace platform

namespace dos {

std::uint8_t inportb(std::uint16_t port)
{
    using namespace platform;
    MachineState& m = state();
    std::uint8_t value = 0xFF;
    switch (port) {
    case 0x60: value = controllerReadData(m.controller); break;
    case 0x64: value = controllerStatus(m.controller); break;
    case 0x21: value = m.interrupts.mask; break;
    case 0x3DA: value = readStatusPort(); break;
    default: break;
    }
    notePortAccess(port, value, false);
    chargeNs(speed().nsPerPortAccess);
    if (port == 0x3DA) {
        statusPoll.lastReadNs = nowNs();
        statusPoll.lastValue = value;
    } else {
        statusPoll = {};
    }
    safePoint();
    return value;
}

void outportb(std::uint16_t port, std::uint8_t value)
{
    using namespace platform;
    MachineState& m = state();
    notePortAccess(port, value, true);
    switch (port) {
    case 0x60: controllerWriteData(m, value); break;
    case 0x64: controllerWriteCommand(m, value); break;
    case 0x20:
        if (value == 0x20) m.interrupts.irq1InService = false;  // non-specific end of interrupt
        break;
    case 0x21: m.interrupts.mask = value; break;
    case 0x3C8:
    case 0x3C9: vgaWriteDac(m.vga, port, value); break;
    default: break;
    }
    chargeNs(speed().nsPerPortAccess);
    statusPoll = {};
    safePoint();
}

}  // namespace dos
