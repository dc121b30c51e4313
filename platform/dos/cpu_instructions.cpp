// The CPU's instructions the programs use: IN and OUT, CLI, STI and HLT,
// the DOS vector services, and the time of work done natively.
#include "platform/cpu.h"
#include "platform/dos.h"

namespace dos {

std::uint8_t inportb(std::uint16_t port) { return platform::portIn(port); }

void outportb(std::uint16_t port, std::uint8_t value) { platform::portOut(port, value); }

void disable() { platform::setInterruptsEnabled(false); }

void enable()
{
    platform::setInterruptsEnabled(true);
    platform::safePoint();
}

void idle() { platform::idle(); }

InterruptHandler getvect(int intno)
{
    platform::chargeNs(platform::speed().nsPerDosCall);
    return platform::vector(intno);
}

void setvect(int intno, InterruptHandler handler)
{
    platform::chargeNs(platform::speed().nsPerDosCall);
    platform::setVector(intno, handler);
}

void spendCycles(std::uint32_t cycles)
{
    platform::chargeNs(static_cast<double>(cycles) * platform::speed().nsPerCycle);
}

void spendVideoWrites(std::uint32_t bytes)
{
    platform::chargeNs(static_cast<double>(bytes) * platform::speed().nsPerVideoByte);
}

}  // namespace dos
