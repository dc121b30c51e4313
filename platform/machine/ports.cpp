// The I/O port decoder: which device answers which port.
#include "platform/cpu.h"
#include "platform/machine/core.h"
#include "platform/machine/debug_port.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/keyboard_controller.h"
#include "platform/machine/vga.h"
#include "platform/vga_timing.h"

namespace platform {

namespace {

inline constexpr std::uint16_t kInterruptCommandPort = 0x20;
inline constexpr std::uint16_t kInterruptMaskPort = 0x21;
inline constexpr std::uint8_t kEndOfInterrupt = 0x20;  // non-specific

// Three reads of the status port in a row, nothing else between, with the
// same answer mean the program is polling it: skip to the next change
// instead of spinning. (Two reads alone may be a program looking twice.)
std::uint8_t readStatusPort(StatusPollState& poll)
{
    const std::uint64_t now = nowNs();
    std::uint8_t value = vgaStatus(now);
    const bool same = poll.lastReadNs == now && poll.lastValue == value;
    poll.repeats = same ? static_cast<std::uint8_t>(poll.repeats + 1) : 0;
    if (poll.repeats >= 2) {
        waitUntilNs(vgaNextStatusChange(now));
        value = vgaStatus(nowNs());
        poll.repeats = 0;
    }
    return value;
}

}  // namespace

std::uint8_t portIn(std::uint16_t port)
{
    MachineState& m = state();
    std::uint8_t value = 0xFF;
    switch (port) {
    case kControllerDataPort:
        value = controllerReadData(m.controller);
        eventsChanged();  // the keyboard may send its next byte
        break;
    case kControllerStatusPort: value = controllerStatus(m.controller); break;
    case kInterruptMaskPort: value = m.interrupts.mask; break;
    case kInputStatusPort: value = readStatusPort(m.statusPoll); break;
    default: break;
    }
    notePortAccess(port, value, false);
    chargeNs(speed().nsPerPortAccess);
    if (port == kInputStatusPort) {
        m.statusPoll.lastReadNs = nowNs();
        m.statusPoll.lastValue = value;
    } else {
        m.statusPoll = {};
    }
    safePoint();
    return value;
}

void portOut(std::uint16_t port, std::uint8_t value)
{
    MachineState& m = state();
    if (port == kDebugPort) return debugPortWrite(m, value);
    notePortAccess(port, value, true);
    switch (port) {
    case kControllerDataPort:
        if (const auto byte = controllerWriteData(m.controller, value, nowNs()))
            keyboardReceive(m.keyboard, *byte, nowNs());
        eventsChanged();
        break;
    case kControllerStatusPort:
        controllerWriteCommand(m.controller, value, nowNs());
        eventsChanged();
        break;
    case kInterruptCommandPort:
        if (value == kEndOfInterrupt) m.interrupts.irq1InService = false;
        break;
    case kInterruptMaskPort: m.interrupts.mask = value; break;
    case kDacWriteIndexPort:
    case kDacDataPort: vgaWriteDac(m.vga, port, value); break;
    default: break;
    }
    chargeNs(speed().nsPerPortAccess);
    m.statusPoll = {};
    safePoint();
}

}  // namespace platform
