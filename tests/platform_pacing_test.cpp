// Pacing against a real clock (the window, the page): the machine never runs
// ahead of it, and a host that fell more than 100 ms behind skips ahead.
#include <gtest/gtest.h>

#include "platform/host_pacing.h"

namespace {

using platform::PaceAction;

TEST(Pacing, SleepsWhenAheadSkipsWhenFarBehind)
{
    struct Case {
        std::uint64_t machineNs, realNs;
        PaceAction action;
        std::uint64_t ns;
    } cases[] = {
        {5'000'000, 5'000'000, PaceAction::Run, 0},                 // on time
        {5'000'001, 5'000'000, PaceAction::Sleep, 5'000'001},       // a nanosecond ahead: until the machine's time
        {900'000'000, 0, PaceAction::Sleep, 900'000'000},           // at boot, a long wait
        {0, 100'000'000, PaceAction::Run, 0},                       // 100 ms behind: still catching up
        {0, 100'000'001, PaceAction::SkipAhead, 100'000'001},       // further: the whole gap at once
        {2'000'000'000, 2'500'000'000, PaceAction::SkipAhead, 500'000'000},
    };
    for (const auto& c : cases) {
        const auto p = platform::pace(c.machineNs, c.realNs);
        EXPECT_EQ(p.action, c.action) << c.machineNs << " against " << c.realNs;
        EXPECT_EQ(p.ns, c.ns) << c.machineNs << " against " << c.realNs;
    }
}

}  // namespace
