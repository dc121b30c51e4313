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
inline constexpr std::uint8_t kDisplayTurnedOff = 1;   // StatusPollState::displayEdgesPassed
inline constexpr std::uint8_t kDisplayTurnedOn = 2;
inline constexpr std::uint8_t kBothDisplayEdges = kDisplayTurnedOff | kDisplayTurnedOn;

// Where a polling loop's next read is carried: to the status port's next
// change, or, for a loop that waits for the retrace bit, straight to that
// bit's next change. Each change on the way would cost the loop three reads
// and nothing more, so the skip ends at the same time as stopping at every
// change would, as long as nothing else is due before it and the reads fit
// between two changes.
std::uint64_t pollEndNs(const StatusPollState& poll, std::uint64_t now)
{
    const std::uint64_t next = vgaNextStatusChange(now);
    if (poll.displayEdgesPassed != kBothDisplayEdges) return next;
    if (2 * (speed().nsPerPortAccess + 1) >= static_cast<double>(kShortestStatusNs)) return next;
    const std::uint64_t retrace = vgaNextRetraceChange(now);
    return nothingDueBefore(retrace) ? retrace : next;
}

// Three reads of the status port in a row, nothing else between, with the
// same answer mean the program is polling it: skip to the next change
// instead of spinning. (Two reads alone may be a program looking twice.) A
// loop that reads on past the display turning off and on again (the retrace
// bit alone unchanged) waits for the retrace bit.
std::uint8_t readStatusPort(StatusPollState& poll)
{
    const std::uint64_t now = nowNs();
    const bool polling = poll.lastReadNs == now;
    if (!polling) poll.displayEdgesPassed = 0;
    else if (poll.lastChange == kStatusDisplayOff)
        poll.displayEdgesPassed |= (poll.lastValue & kStatusDisplayOff) != 0 ? kDisplayTurnedOff : kDisplayTurnedOn;
    std::uint8_t value = vgaStatus(now);
    const std::uint8_t before = polling ? poll.lastValue : value;
    poll.repeats = polling && before == value ? static_cast<std::uint8_t>(poll.repeats + 1) : 0;
    if (poll.repeats >= 2) {
        waitUntilNs(pollEndNs(poll, now));
        value = vgaStatus(nowNs());
        poll.repeats = 0;
    }
    poll.lastChange = value ^ before;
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
