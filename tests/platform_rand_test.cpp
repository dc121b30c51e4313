// The run-time library's generator: 15-bit values whatever the host's
// RAND_MAX, a sequence that a seed repeats, and the scaled draws the
// programs make reaching every value of their ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/dos.h"

namespace {

std::vector<int> draws(unsigned seed, int n)
{
    dos::srand(seed);
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(dos::rand());
    return values;
}

TEST(RunTimeRand, ValuesSpanZeroTo32767)
{
    const auto values = draws(1994, 200000);
    EXPECT_EQ(*std::ranges::min_element(values), 0);
    EXPECT_EQ(*std::ranges::max_element(values), dos::kRandMax);
}

TEST(RunTimeRand, ASeedRepeatsItsSequenceAndOtherSeedsDiffer)
{
    EXPECT_EQ(draws(767750400, 50), draws(767750400, 50));
    EXPECT_NE(draws(767750400, 50), draws(767750401, 50));
}

TEST(RunTimeRand, ScaledDrawsReachEveryValueAboutEqually)
{
    for (int range : {2, 4, 10, 256}) {
        std::vector<int> counts(static_cast<std::size_t>(range), 0);
        dos::srand(5);
        const int n = 1000 * range;
        for (int i = 0; i < n; ++i) ++counts[static_cast<std::size_t>(dos::rand() * range / (dos::kRandMax + 1))];
        for (int v = 0; v < range; ++v) {
            EXPECT_GT(counts[static_cast<std::size_t>(v)], 800) << v << " of 0.." << range - 1;
            EXPECT_LT(counts[static_cast<std::size_t>(v)], 1200) << v << " of 0.." << range - 1;
        }
    }
}

}  // namespace
