#include "platform/speed.h"

namespace platform {

SpeedProfile speedProfile(SpeedName name)
{
    // The 486DX2-66 does about 25 000 of our cycles per millisecond; video
    // memory takes about 20 MB/s through a VLB card (they reached 15 to 25)
    // and about 2 MB/s through a 16-bit ISA card; main memory some 25 MB/s
    // for block moves; an ISA I/O cycle is about a microsecond.
    constexpr SpeedProfile dx2_66{SpeedName::Dx2_66, 40.0, 50.0, 40.0, 1000.0, 20000.0};
    switch (name) {
    case SpeedName::Dx40_386:
        return {SpeedName::Dx40_386, 100.0, 600.0, 100.0, 1000.0, 40000.0};
    case SpeedName::Dx2_66:
        return dx2_66;
    case SpeedName::Dx2_66_Isa:
        return {SpeedName::Dx2_66_Isa, 40.0, 500.0, 40.0, 1000.0, 20000.0};
    case SpeedName::Unlimited:
        // The I/O bus keeps its pace: the keyboard controller's answers are
        // waited for by counting status reads.
        return {SpeedName::Unlimited, dx2_66.nsPerCycle / 100, dx2_66.nsPerVideoByte / 100,
                dx2_66.nsPerMemoryByte / 100, dx2_66.nsPerPortAccess, dx2_66.nsPerDosCall / 100};
    }
    return dx2_66;
}

}  // namespace platform
