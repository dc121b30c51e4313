#include "platform/machine_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Collects the first fault; every check after it is skipped.
class Checker {
public:
    void upTo(const char* field, std::uint64_t value, std::uint64_t most)
    {
        if (fault_.empty() && value > most)
            fault_ = std::string(field) + " is " + std::to_string(value) + " (at most " + std::to_string(most) + ")";
    }
    // A bool is read by its byte: one holding anything but 0 or 1 is not a
    // value of the type at all.
    void flag(const char* field, const bool& value)
    {
        std::uint8_t byte = 0;
        std::memcpy(&byte, &value, 1);  // its byte, never the bool: loading a 2 as a bool is undefined
        upTo(field, byte, 1);
    }
    template <std::size_t N>
    void flags(const char* field, const std::array<bool, N>& values)
    {
        for (const bool& value : values) flag(field, value);
    }
    void cost(const char* field, double value)
    {
        if (fault_.empty() && !(std::isfinite(value) && value >= 0 && value < 1e12))
            fault_ = std::string(field) + " is " + std::to_string(value) + " (a cost of 0 ns or more)";
    }
    void that(bool holds, const std::string& fault)
    {
        if (fault_.empty() && !holds) fault_ = fault;
    }
    std::string fault() const { return fault_; }

private:
    std::string fault_;
};

void checkVideo(Checker& check, const VgaState& vga, const MonitorState& monitor)
{
    const auto mode = static_cast<std::uint8_t>(vga.mode);
    check.that(vga.mode == VideoMode::Text || vga.mode == VideoMode::Graphics,
               "vga.mode is " + std::to_string(mode) + " (03h or 13h)");
    check.flag("vga.refreshOn", vga.refreshOn);
    check.upTo("vga.phase", vga.phase, 2);
    check.upTo("monitor.lastDac", monitor.lastDac, MonitorState::kDacSlots - 1);
    for (const std::uint8_t slot : monitor.rowDac) check.upTo("monitor.rowDac", slot, MonitorState::kDacSlots - 1);
    check.flags("monitor.rowBlank", monitor.rowBlank);
    check.flags("monitor.rowText", monitor.rowText);
    check.upTo("monitor.row", monitor.row, kFrameHeight - 1);
}

void checkKeyboard(Checker& check, const KeyboardState& kbd, const ControllerState& kbc)
{
    check.that(kbd.scanSet >= 1 && kbd.scanSet <= 3, "keyboard.scanSet is " + std::to_string(kbd.scanSet) + " (1 to 3)");
    check.flags("keyboard.held", kbd.held);
    check.upTo("keyboard.reply", kbd.reply, static_cast<std::uint8_t>(KeyboardReply::Silent));
    check.that(kbd.typematicKey < kKeyCount || kbd.typematicKey == 0xFF,
               "keyboard.typematicKey is " + std::to_string(kbd.typematicKey) + " (a key below " +
                   std::to_string(kKeyCount) + ", or 255)");
    check.upTo("keyboard.queueHead", kbd.queueHead, kbd.queue.size() - 1);
    check.upTo("keyboard.queueCount", kbd.queueCount, kbd.queue.size());
    check.flag("keyboard.sending", kbd.sending);
    check.flag("keyboard.receiving", kbd.receiving);
    check.flag("controller.outputFull", kbc.outputFull);
    check.flag("controller.breakPrefixSeen", kbc.breakPrefixSeen);
    check.flag("controller.inputFull", kbc.inputFull);
}

void checkBios(Checker& check, const InterruptState& irq, const BiosState& bios)
{
    check.flag("interrupts.enabled", irq.enabled);
    check.flag("interrupts.irq1InService", irq.irq1InService);
    check.upTo("bios.head", bios.head, bios.buffer.size() - 1);
    check.upTo("bios.count", bios.count, bios.buffer.size());
    for (const bool* flag : {&bios.extendedPrefix, &bios.leftShift, &bios.rightShift, &bios.ctrl, &bios.alt,
                             &bios.capsLock, &bios.numLock, &bios.altNumberTyped})
        check.flag("bios's keyboard flags", *flag);
    check.that(bios.pendingScan >= -1 && bios.pendingScan <= 0xFF,
               "bios.pendingScan is " + std::to_string(bios.pendingScan) + " (-1 to 255)");
    check.upTo("bios.cursorColumn", bios.cursorColumn, kTextColumns - 1);
    check.upTo("bios.cursorRow", bios.cursorRow, kTextRows - 1);
}

}  // namespace

std::string machineStateFault(const MachineState& state)
{
    Checker check;
    check.upTo("speed.name", static_cast<std::uint8_t>(state.speed.name), static_cast<std::uint8_t>(SpeedName::Unlimited));
    for (const double cost : {state.speed.nsPerCycle, state.speed.nsPerVideoByte, state.speed.nsPerMemoryByte,
                              state.speed.nsPerPortAccess, state.speed.nsPerDosCall})
        check.cost("speed's costs", cost);
    checkVideo(check, state.vga, state.monitor);
    check.upTo("vga.cursorCell", state.vga.cursorCell, kTextColumns * kTextRows - 1);
    checkKeyboard(check, state.keyboard, state.controller);
    checkBios(check, state.interrupts, state.bios);
    // A fraction of a nanosecond; and a clock that would run past the largest
    // time long before its events could be reached.
    check.that(state.clock.costCarryNs >= 0 && state.clock.costCarryNs < 1,
               "clock.costCarryNs is " + std::to_string(state.clock.costCarryNs) + " (0 to 1)");
    check.upTo("clock.nowNs", state.clock.nowNs, kLatestClockNs);
    return check.fault();
}

}  // namespace platform
