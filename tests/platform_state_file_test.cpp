// A state a rewind goes back to: the same run's state at an earlier moment,
// its key log cut there, every kind of line by its own time.
#include <gtest/gtest.h>

#include "platform/state_file.h"

namespace {

using platform::SavedState;

TEST(EarlierState, KeepsTheLinesUpToItsTimeAndTheClock)
{
    const SavedState now{"fieldwalk", platform::SpeedName::Dx2_66, 5'000'000'000,
                         "clock=1797834634\n"
                         "1000:+right\n"
                         "1500.000001:-right\n"
                         "1500.000002:skip=2000000\n"
                         "2500:+down\n"
                         "2500.5:-down\n"};
    struct Case {
        std::uint64_t atNs;
        const char* log;
    };
    for (const auto& [atNs, log] : {
             Case{0, "clock=1797834634\n"},
             Case{1'500'000'001, "clock=1797834634\n1000:+right\n1500.000001:-right\n"},
             Case{2'500'000'000, "clock=1797834634\n1000:+right\n1500.000001:-right\n1500.000002:skip=2000000\n"
                                 "2500:+down\n"},
         }) {
        const SavedState earlier = platform::earlierState(now, atNs);
        EXPECT_EQ(earlier.keyLog, log) << atNs;
        EXPECT_EQ(earlier.atNs, atNs);
        EXPECT_EQ(earlier.program, "fieldwalk");
        // It is a state as any other: its text reads back the same.
        EXPECT_EQ(platform::parseState(platform::stateText(earlier)).keyLog, log);
    }
}

}  // namespace
