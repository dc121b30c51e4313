// Speed profiles: what the period machine's work costs in time. Loops that
// neither wait for the retrace nor delay run at the pace these costs give,
// not at the host's pace.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

enum class SpeedName : std::uint8_t { Dx40_386, Dx2_66, Dx2_66_Isa, Unlimited };

struct SpeedProfile {
    SpeedName name;
    double nsPerCycle;        // one cycle of the work units that loops charge
    double nsPerVideoByte;    // a byte written to video memory over the card's bus
    double nsPerMemoryByte;   // a byte moved within main memory
    double nsPerPortAccess;   // one IN or OUT on the ISA bus
    double nsPerDosCall;      // a DOS or BIOS service call (kbhit, getch, clock)
};

// 386: a 386DX-40 with a 16-bit ISA VGA card; 486 (the default): a 486DX2-66
// with a local-bus (VLB) VGA card, as most of them had; 486isa: the same 486
// with an ISA card; unlimited: a hundred times the 486, for watching without
// limits, but with the same port accesses.
SpeedProfile speedProfile(SpeedName name);

// The names DEMO_SPEED gives the profiles, in SpeedName's order.
inline constexpr std::array<std::string_view, 4> kSpeedNames{"386", "486", "486isa", "unlimited"};
static_assert(kSpeedNames.size() == static_cast<std::size_t>(SpeedName::Unlimited) + 1);

// The profile after `name` in that order, the first after the last: the
// host's speed key steps through them.
constexpr SpeedName nextSpeedName(SpeedName name)
{
    return static_cast<SpeedName>((static_cast<std::size_t>(name) + 1) % kSpeedNames.size());
}

}  // namespace platform
