// The speed profile switched while a program runs (a key script's
// "T:speed=NAME", as the window's Ctrl+F3 logs it): from the switch on,
// each of tilespin's frames costs the machine time the profile gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demobase/keyboard.h"
#include "platform/host_run.h"
#include "platform/machine.h"
#include "platform/settings.h"
#include "rotview/heading.h"
#include "rotview/steering.h"
#include "support/machine_fixture.h"

namespace {

class SpeedSwitch : public MachineTest {};

// tilespin's frames, turning all the while, booted on the 486 and switched
// to `speed` at 500 ms: the machine time of each frame ended after 600 ms.
std::vector<std::uint64_t> frameEnds(std::string_view speed)
{
    platform::bootMachine();
    platform::Settings settings;
    settings.keys = platform::parseKeyScript("0:+kp4 500:speed=" + std::string(speed) + " 2500:esc");
    platform::ScriptProgress progress;
    platform::scheduleTimedEvents(settings, progress, false);
    std::vector<std::uint64_t> ends;
    initialize();
    while (_KE[kKeyEsc] == 0) {
        steer();
        moveScreen(angle);
        if (platform::nowNs() > 600 * platform::kNsPerMs) ends.push_back(platform::nowNs());
    }
    closeSystem();
    return ends;
}

TEST_F(SpeedSwitch, EachProfileGivesItsMachineTimePerFrame)
{
    copyDataFiles(scratch, {"kav.map", "kav.til", "kav.pal"});
    struct Case {
        const char* speed;
        std::uint64_t usPerFrame;  // the mean over the frames after the switch
    } cases[] = {
        {"386", 95280}, {"486", 35689}, {"486isa", 41427}, {"unlimited", 356},
    };
    for (const Case& c : cases) {
        for (auto& k : _KE) k = 0;
        for (auto& k : _KS) k = 0;
        const std::vector<std::uint64_t> ends = frameEnds(c.speed);
        ASSERT_GT(ends.size(), 2u) << c.speed;
        const std::uint64_t us = (ends.back() - ends.front()) / (ends.size() - 1) / platform::kNsPerUs;
        EXPECT_EQ(us, c.usPerFrame) << c.speed << ": " << ends.size() << " frames";
    }
}

}  // namespace
