#include "platform/host_pacing.h"

namespace platform {

Pace pace(std::uint64_t machineNs, std::uint64_t realNs)
{
    if (machineNs > realNs) return {PaceAction::Sleep, machineNs};
    if (realNs - machineNs > kCatchUpNs) return {PaceAction::SkipAhead, realNs - machineNs};
    return {PaceAction::Run, 0};
}

}  // namespace platform
