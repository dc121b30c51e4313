// The settings the programs' platform reads from the environment.
#include <gtest/gtest.h>

#include <map>

#include "platform/settings.h"
#include "support/machine_fixture.h"

namespace {

using platform::PcKey;

platform::Settings read(const std::map<std::string, std::string>& env)
{
    return platform::readSettings([&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

struct Ev {
    std::uint64_t at;
    PcKey key;
    bool down;
    bool operator==(const platform::KeyEvent& e) const { return e.atMs == at && e.key == key && e.down == down; }
};

TEST(KeyScript, TapsPressesReleasesAndCapitals)
{
    const auto events = platform::parseKeyScript("0:+kp5 1500:-kp5 3000:esc 10:A 20:7");
    const std::vector<Ev> expected{
        {0, PcKey::Kp5, true},          {10, PcKey::LeftShift, true}, {10, PcKey::A, true},
        {20, PcKey::Digit7, true},      {60, PcKey::A, false},        {60, PcKey::LeftShift, false},
        {70, PcKey::Digit7, false},     {1500, PcKey::Kp5, false},    {3000, PcKey::Esc, true},
        {3050, PcKey::Esc, false},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_TRUE(expected[i] == events[i]) << i;
}

TEST(Settings, BadValuesSayWhatIsExpected)
{
    struct Case {
        const char* name;
        const char* value;
        const char* message;
    } cases[] = {
        {"DEMO_HOST", "tv", "DEMO_HOST: expected window or headless"},
        {"DEMO_KEYS", "100:f13", "DEMO_KEYS: unknown key 'f13'"},
        {"DEMO_KEYS", "soon:esc", "is not TIME:VALUE"},
        {"DEMO_KEYS", "@/nonexistent/keys.txt", "cannot read the key script file"},
        {"DEMO_SNAPSHOTS", "a.png", "DEMO_SNAPSHOTS: 'a.png' is not TIME:VALUE"},
        {"DEMO_TIMEOUT", "-5", "DEMO_TIMEOUT: expected a number of milliseconds"},
        {"DEMO_SPEED", "pentium", "DEMO_SPEED: expected 386, 486, 486isa or unlimited"},
        {"DEMO_SCALE", "0", "DEMO_SCALE: expected a window scale"},
        {"DEMO_FULLSCREEN", "yes", "DEMO_FULLSCREEN: expected 1 or 0"},
    };
    for (const auto& c : cases) {
        try {
            read({{c.name, c.value}});
            ADD_FAILURE() << c.name << "=" << c.value << " was accepted";
        } catch (const platform::SettingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Settings, GoodValues)
{
    const auto s = read({{"DEMO_HOST", "headless"}, {"DEMO_SNAPSHOTS", "100:a.png 2900:/tmp/r.png"},
                         {"DEMO_TIMEOUT", "5000"}, {"DEMO_SPEED", "386"}, {"DEMO_SCALE", "4"},
                         {"DEMO_INTEGER_SCALE", "1"}});
    EXPECT_EQ(s.host, platform::HostKind::Headless);
    ASSERT_EQ(s.snapshots.size(), 2u);
    EXPECT_EQ(s.snapshots[1].atMs, 2900u);
    EXPECT_EQ(s.snapshots[1].path, "/tmp/r.png");
    EXPECT_EQ(s.timeoutMs, 5000u);
    EXPECT_EQ(s.speed, platform::SpeedName::Dx40_386);
    EXPECT_EQ(s.scale, 4);
    EXPECT_TRUE(s.integerScale);
    EXPECT_FALSE(s.fullscreen);
}

class KeyScriptFile : public MachineTest {};

TEST_F(KeyScriptFile, AtFileReadsTheScriptFromAFile)
{
    const std::string script = "100:space\n200:esc\n";
    writeFile("keys.txt", std::span(reinterpret_cast<const std::uint8_t*>(script.data()), script.size()));
    const auto s = read({{"DEMO_KEYS", "@keys.txt"}});
    ASSERT_EQ(s.keys.size(), 4u);
    EXPECT_EQ(s.keys[2].key, PcKey::Esc);
}

}  // namespace
