// Speed profiles: what the period machine's work costs in time. Loops that
// neither wait for the retrace nor delay run at the pace these costs give,
// not at the host's pace.
#pragma once

#include <cstdint>
#include <optional>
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
std::optional<SpeedName> speedFromSetting(std::string_view value);
std::string_view speedSetting(SpeedName name);  // the word speedFromSetting reads

}  // namespace platform
