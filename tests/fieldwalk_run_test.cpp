// fieldwalk run headless as a whole: key scripts that walk from the start
// to each exit, keys that do not end it, and a damaged data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/machine_fixture.h"
#include "support/snapshot.h"

namespace {

// One key held for a while; the next is pressed 20 ms after it is let go.
struct Hold {
    const char* key;
    int ms;
};

// The key script of a walk starting at 300 ms, and the time its last key goes down.
struct Script {
    std::string keys;
    int lastPressMs;
};
Script walk(const std::vector<Hold>& holds)
{
    Script script{"", 300};
    int t = 300;
    for (const Hold& h : holds) {
        script.lastPressMs = t;
        script.keys += std::to_string(t) + ":+" + h.key + " " + std::to_string(t + h.ms) + ":-" + h.key + " ";
        t += h.ms + 20;
    }
    return script;
}

// A step takes ten frames, about 143 ms. Every hold but the short one ends
// with the character against the meadow, so it may last longer than its steps.
const std::vector<Hold> kToTheSpurFoot{{"down", 700}, {"left", 680}, {"up", 1180}, {"right", 580}};
std::vector<Hold> toTheGate()
{
    std::vector<Hold> holds = kToTheSpurFoot;
    holds.insert(holds.end(), {{"up", 880}, {"left", 580}, {"up", 2000}});
    return holds;
}
std::vector<Hold> toTheCave()
{
    std::vector<Hold> holds = kToTheSpurFoot;
    holds.insert(holds.end(), {{"kp8", 60}, {"kp6", 1400}, {"kp8", 680}, {"kp6", 480}, {"kp8", 2000}});
    return holds;
}

class FieldwalkRun : public ::testing::Test {
protected:
    ScratchDir scratch{currentTestLabel()};
    const std::filesystem::path& out = scratch.path();
    std::filesystem::path png(const char* name) const { return out / (std::string(name) + ".png"); }
};

std::size_t coloursIn(const std::vector<std::uint8_t>& rgb)
{
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        colours.insert(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    return colours.size();
}

TEST_F(FieldwalkRun, WalksToTheGateForStatusOneAndToTheCaveForStatusTwo)
{
    const struct {
        const char* name;
        std::vector<Hold> holds;
        int status;
    } walks[] = {{"gate", toTheGate(), 1}, {"cave", toTheCave(), 2}};
    for (const auto& w : walks) {
        const Script script = walk(w.holds);
        const auto run = runProgram("fieldwalk", DEMO_DATA_DIR,
                                    {"DEMO_KEYS=" + script.keys,
                                     "DEMO_SNAPSHOTS=" + std::to_string(script.lastPressMs) + ":" + png("near").string(),
                                     "DEMO_SNAPSHOT=" + png("end").string(), "DEMO_TIMEOUT=20000"});
        EXPECT_EQ(run.status, w.status) << w.name << ": " << run.output;
        EXPECT_GE(coloursIn(readSnapshot(png("near"))), 40u) << w.name << ": the field in its colours";
        const auto end = readSnapshot(png("end"));
        ASSERT_EQ(end.size(), 320u * 200 * 3) << w.name;
        EXPECT_TRUE(std::all_of(end.begin(), end.end(), [](auto v) { return v == 0; }))
            << w.name << ": faded out to black";
    }
}

TEST_F(FieldwalkRun, NoKeyEndsIt)
{
    const auto run = runProgram("fieldwalk", DEMO_DATA_DIR,
                                {"DEMO_KEYS=300:esc 600:space 900:q 1200:enter 1500:kp5", "DEMO_TIMEOUT=3000"});
    EXPECT_EQ(run.status, 124) << run.output;
}

TEST_F(FieldwalkRun, ADamagedFileIsReportedWithAStatusThatIsNoExit)
{
    std::vector<std::string> names{"kav2.map", "kav2.til", "kav.pal"};
    for (int n = 0; n < 12; ++n) names.push_back("ccspr" + std::to_string(n) + ".kav");
    for (const auto& name : names) std::filesystem::copy_file(std::filesystem::path(DEMO_DATA_DIR) / name, out / name);
    std::filesystem::resize_file(out / "kav2.til", 6 + 400);
    const auto run = runProgram("fieldwalk", out, {"DEMO_KEYS=300:down", "DEMO_TIMEOUT=5000"});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.output.find("kav2.til: 406 bytes, the program needs 15206"), std::string::npos) << run.output;
}

}  // namespace
