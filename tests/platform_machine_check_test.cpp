// The check of a machine's state that crossed a process boundary: a booted
// machine passes, and each field that indexes, counts or bounds a loop is
// caught out of its range, a bool holding 2 among them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/machine.h"
#include "platform/machine_check.h"

namespace {

using platform::MachineState;

void setByte(bool& flag, std::uint8_t value) { std::memcpy(&flag, &value, 1); }

TEST(MachineCheck, ABootedMachinePasses)
{
    platform::bootMachine();
    EXPECT_EQ(platform::machineStateFault(platform::state()), "");
    EXPECT_EQ(platform::machineStateFault(MachineState{}), "");
}

TEST(MachineCheck, EachFieldOutOfItsRangeIsNamed)
{
    const struct {
        std::function<void(MachineState&)> spoil;
        const char* fault;
    } cases[] = {
        {[](MachineState& m) { m.monitor.lastDac = 0xFF; }, "monitor.lastDac is 255 (at most 200)"},
        {[](MachineState& m) { m.monitor.rowDac[199] = 201; }, "monitor.rowDac is 201 (at most 200)"},
        {[](MachineState& m) { m.monitor.row = 0xFFFF; }, "monitor.row is 65535 (at most 199)"},
        {[](MachineState& m) { m.keyboard.queueHead = 0xFF; }, "keyboard.queueHead is 255 (at most 63)"},
        {[](MachineState& m) { m.keyboard.queueCount = 65; }, "keyboard.queueCount is 65 (at most 64)"},
        {[](MachineState& m) { m.keyboard.typematicKey = 0xFE; }, "keyboard.typematicKey is 254"},
        {[](MachineState& m) { m.keyboard.scanSet = 0; }, "keyboard.scanSet is 0 (1 to 3)"},
        {[](MachineState& m) { m.bios.head = 0xFF; }, "bios.head is 255 (at most 15)"},
        {[](MachineState& m) { m.bios.count = 17; }, "bios.count is 17 (at most 16)"},
        {[](MachineState& m) { m.bios.pendingScan = 300; }, "bios.pendingScan is 300 (-1 to 255)"},
        {[](MachineState& m) { setByte(m.bios.numLock, 2); }, "bios's keyboard flags is 2 (at most 1)"},
        {[](MachineState& m) { setByte(m.vga.refreshOn, 2); }, "vga.refreshOn is 2 (at most 1)"},
        {[](MachineState& m) { setByte(m.keyboard.held[3], 0x80); }, "keyboard.held is 128 (at most 1)"},
        {[](MachineState& m) { m.vga.mode = static_cast<platform::VideoMode>(0x12); }, "vga.mode is 18 (03h or 13h)"},
        {[](MachineState& m) { m.vga.phase = 3; }, "vga.phase is 3 (at most 2)"},
        {[](MachineState& m) { m.vga.cursorCell = 2000; }, "vga.cursorCell is 2000 (at most 1999)"},
        {[](MachineState& m) { m.speed.nsPerCycle = std::nan(""); }, "speed's costs is nan"},
        {[](MachineState& m) { m.speed.nsPerPortAccess = -1; }, "speed's costs is -1"},
        {[](MachineState& m) { m.clock.costCarryNs = 1e300; }, "clock.costCarryNs is"},
        {[](MachineState& m) { m.clock.nowNs = UINT64_MAX - 5; }, "clock.nowNs is 18446744073709551610"},
    };
    for (const auto& c : cases) {
        MachineState state;
        c.spoil(state);
        const std::string fault = platform::machineStateFault(state);
        EXPECT_EQ(fault.substr(0, std::strlen(c.fault)), c.fault);
    }
}

}  // namespace
