// Pacing against a real clock (the window, the page): the machine never runs
// ahead of it, and a host that fell more than 100 ms behind skips ahead.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dos.h"
#include "platform/host_pacing.h"
#include "platform/machine.h"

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

// The one pacing every real-time host shares, against a clock the test
// moves: a machine ahead of it sleeps until its own time, one on time gives
// the host a turn each machine millisecond, one far behind skips ahead.
TEST(Pacing, HostsSleepTakeTurnsAndSkipAtTheSafePoints)
{
    platform::bootMachine();
    std::uint64_t real = 0;
    int turns = 0;
    std::vector<std::uint64_t> sleeps;
    platform::attachHost(platform::realTimeHooks(
        {[&] { return real; },
         [&] { ++turns; },
         [&](std::uint64_t ns) {
             sleeps.push_back(ns);
             real = ns;
         }},
        {}));
    const auto runFor = [](std::uint64_t ns) {
        const std::uint64_t end = platform::nowNs() + ns;
        while (platform::nowNs() < end) dos::inportb(0x60);
    };

    runFor(10 * platform::kNsPerMs);  // the machine runs ahead of the clock, which keeps up only in sleeps
    ASSERT_FALSE(sleeps.empty());
    EXPECT_EQ(turns, 0);
    for (std::size_t i = 1; i < sleeps.size(); ++i) EXPECT_GE(sleeps[i] - sleeps[i - 1], platform::kPaceStepNs);

    real = platform::nowNs() + 50 * platform::kNsPerMs;  // behind, within the catch-up
    sleeps.clear();
    const std::uint64_t behindAt = platform::nowNs();
    runFor(5 * platform::kNsPerMs);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_GE(turns, 4);
    EXPECT_LE(turns, 6);  // one a machine millisecond
    EXPECT_LT(platform::nowNs() - behindAt, 10 * platform::kNsPerMs);

    real = platform::nowNs() + 500 * platform::kNsPerMs;  // far behind
    const std::uint64_t farBehindAt = platform::nowNs();
    runFor(2 * platform::kNsPerMs);
    EXPECT_GE(platform::nowNs() - farBehindAt, 500 * platform::kNsPerMs);
    platform::attachHost({});
}

}  // namespace
