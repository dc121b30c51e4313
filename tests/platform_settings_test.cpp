// The settings the programs' platform reads from the environment.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "platform/settings_file.h"
#include "platform/usage.h"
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
    bool operator==(const platform::KeyEvent& e) const
    {
        return e.atNs == at * 1'000'000 && e.key == key && e.down == down;
    }
};

TEST(KeyScript, TapsPressesReleasesAndCapitals)
{
    const auto events = platform::parseKeyScript("0:+kp5 1500:-kp5 3000:esc 10:A 20:7").events;
    const std::vector<Ev> expected{
        {0, PcKey::Kp5, true},          {10, PcKey::LeftShift, true}, {10, PcKey::A, true},
        {20, PcKey::Digit7, true},      {60, PcKey::A, false},        {60, PcKey::LeftShift, false},
        {70, PcKey::Digit7, false},     {1500, PcKey::Kp5, false},    {3000, PcKey::Esc, true},
        {3050, PcKey::Esc, false},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_TRUE(expected[i] == events[i]) << i;
}

// The key names have one table: each name in it reads as its key, and the
// help and the settings page (docs/settings.md) list exactly its names, in its order.
TEST(KeyNames, TheHelpAndTheSettingsPageListTheTable)
{
    for (const platform::NamedKey& n : platform::kNamedKeys) EXPECT_EQ(platform::keyFromName(n.name), n.key) << n.name;
    for (const char* one : {"a", "z", "0", "9"}) EXPECT_TRUE(platform::keyFromName(one).has_value()) << one;

    std::string help;  // the help text with each run of blanks and line ends one space
    for (const char c : platform::usageText())
        if (!std::isspace(static_cast<unsigned char>(c))) help += c;
        else if (!help.empty() && help.back() != ' ') help += ' ';
    EXPECT_NE(help.find("KEY: " + platform::keyNameList(true) + " "), std::string::npos) << help;

    std::string pageList = "KEY is ";
    for (const platform::NamedKey& n : platform::kNamedKeys) pageList += "`" + std::string(n.name) + "`, ";
    pageList += "a letter (`a`..`z`; a capital is typed with Shift) or a digit.";
    std::ifstream page(std::string(DEMO_SOURCE_DIR) + "/docs/settings.md");
    const std::string text{std::istreambuf_iterator<char>(page), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find(pageList), std::string::npos) << "docs/settings.md does not say: " << pageList;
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
        {"DEMO_FULLSCREEN", "maybe", "DEMO_FULLSCREEN: expected 1 or 0"},
        {"DEMO_KEYMAP", "up", "DEMO_KEYMAP: 'up' is not HOSTKEY=PCKEY"},
        {"DEMO_KEYMAP", "up=", "DEMO_KEYMAP: 'up=' is not HOSTKEY=PCKEY"},
        {"DEMO_KEYMAP", "up=f13", "DEMO_KEYMAP: unknown key 'f13' in 'up=f13'"},
        {"DEMO_KEYMAP", "up=kp5 up=kp4", "DEMO_KEYMAP: the host key of 'up=kp4' is mapped twice"},
        {"DEMO_SCREENSHOTS", "/nonexistent/shots", "DEMO_SCREENSHOTS: expected an existing folder"},
        {"DEMO_RECORDINGS", "/nonexistent/films", "DEMO_RECORDINGS: expected an existing folder"},
        {"DEMO_ASPECT", "16:9", "DEMO_ASPECT: expected 4:3 or square, not '16:9'"},
        {"DEMO_FILTER", "blur", "DEMO_FILTER: expected nearest, sharp or smooth, not 'blur'"},
        {"DEMO_FILTER", "", "DEMO_FILTER: expected nearest, sharp or smooth, not ''"},
        {"DEMO_VSYNC", "2", "DEMO_VSYNC: expected 1 or 0 (or true/false, yes/no, on/off), not '2'"},
        {"DEMO_RECORD", "show.gif", "DEMO_RECORD: expected a file ending in .webp (an animated WebP), not 'show.gif'"},
        {"DEMO_RECORD", "webp", "DEMO_RECORD: expected a file ending in .webp"},
        // Milliseconds are kept as nanoseconds: a time that would not fit is refused.
        {"DEMO_KEYS", "18446744074709:esc", "DEMO_KEYS: '18446744074709:esc' is out of range"},
        {"DEMO_KEYS", "18446744073660:esc", "is out of range (at most 18446744073659 ms)"},
        {"DEMO_TIMEOUT", "18446744073710", "DEMO_TIMEOUT: '18446744073710' is out of range"},
        {"DEMO_SNAPSHOTS", "99999999999999999:a.png", "DEMO_SNAPSHOTS: '99999999999999999:a.png' is out of range"},
        {"DEMO_TIMEOUT", "99999999999999999999999", "DEMO_TIMEOUT: expected a number of milliseconds"},
        {"DEMO_KEYS", "@/", "'/': not a regular file"},
        {"DEMO_KEYS", "@/dev/zero", "'/dev/zero': not a regular file"},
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

TEST(Settings, BooleansInTheSpellingsOfSettingsFiles)
{
    for (const char* on : {"1", "true", "True", "yes", "YES", "on"})
        EXPECT_TRUE(read({{"DEMO_FULLSCREEN", on}}).fullscreen) << on;
    for (const char* off : {"", "0", "false", "FALSE", "no", "Off"})
        EXPECT_FALSE(read({{"DEMO_FULLSCREEN", off}}).fullscreen) << off;
}

TEST(Settings, GoodValues)
{
    EXPECT_EQ(read({{"DEMO_KEYS", "18446744073659:esc"}}).keys.events.back().atNs, 18446744073709'000'000u);
    const auto s = read({{"DEMO_HOST", "headless"}, {"DEMO_SNAPSHOTS", "100:a.png 2900:/tmp/r.png"},
                         {"DEMO_TIMEOUT", "5000"}, {"DEMO_SPEED", "386"}, {"DEMO_SCALE", "4"},
                         {"DEMO_INTEGER_SCALE", "1"}});
    EXPECT_EQ(s.host, platform::HostKind::Headless);
    ASSERT_EQ(s.snapshots.size(), 2u);
    EXPECT_EQ(s.snapshots[1].atNs, 2900'000'000u);
    EXPECT_EQ(s.snapshots[1].path, "/tmp/r.png");
    EXPECT_EQ(s.timeoutMs, 5000u);
    EXPECT_EQ(s.speed, platform::SpeedName::Dx40_386);
    EXPECT_EQ(s.scale, 4);
    EXPECT_TRUE(s.integerScale);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_FALSE(read({}).scale.has_value());  // the window picks the largest that fits

    const auto window = read({{"DEMO_ASPECT", "square"}, {"DEMO_FILTER", "sharp"}, {"DEMO_VSYNC", "1"},
                              {"DEMO_RECORD", "/tmp/Show.WEBP"}, {"DEMO_RECORDINGS", "/tmp"}});
    EXPECT_EQ(window.aspect, platform::Aspect::Square);
    EXPECT_EQ(window.filter, platform::Filter::Sharp);
    EXPECT_TRUE(window.vsync);
    EXPECT_EQ(window.record, "/tmp/Show.WEBP");
    EXPECT_EQ(window.recordingDir, "/tmp");
    const auto defaults = read({});
    EXPECT_EQ(defaults.aspect, platform::Aspect::Crt);
    EXPECT_EQ(defaults.filter, platform::Filter::Nearest);
    EXPECT_FALSE(defaults.vsync);
    EXPECT_EQ(defaults.record, "");
    EXPECT_EQ(read({{"DEMO_ASPECT", "4:3"}, {"DEMO_FILTER", "smooth"}}).filter, platform::Filter::Smooth);
}

TEST(Settings, KeyMapTurnsHostKeysIntoPcKeys)
{
    const auto s = read({{"DEMO_KEYMAP", "up=kp5 left=kp4  right=kp6 q=esc"}});
    struct Case {
        PcKey host, pc;
    } cases[] = {{PcKey::Up, PcKey::Kp5}, {PcKey::Left, PcKey::Kp4}, {PcKey::Right, PcKey::Kp6},
                 {PcKey::Q, PcKey::Esc}, {PcKey::Down, PcKey::Down}, {PcKey::Kp5, PcKey::Kp5}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::mappedKey(s.keymap, c.host), c.pc) << static_cast<int>(c.host);
    // Set, even to nothing, the user's map takes the place of every program's own.
    EXPECT_TRUE(s.keymapSet);
    const auto empty = read({{"DEMO_KEYMAP", ""}});
    EXPECT_TRUE(empty.keymapSet);
    EXPECT_TRUE(empty.keymap.empty());
    EXPECT_FALSE(read({}).keymapSet);
}

class KeyScriptFile : public MachineTest {};

TEST_F(KeyScriptFile, AtFileReadsTheScriptFromAFile)
{
    const std::string script = "100:space\n200:esc\n";
    writeFile("keys.txt", std::span(reinterpret_cast<const std::uint8_t*>(script.data()), script.size()));
    const auto s = read({{"DEMO_KEYS", "@keys.txt"}});
    ASSERT_EQ(s.keys.events.size(), 4u);
    EXPECT_EQ(s.keys.events[2].key, PcKey::Esc);
}

// The settings file, in a configuration folder of the test's own.
class SettingsFile : public MachineTest {
protected:
    void writeSettings(const std::string& text)
    {
        std::filesystem::create_directories(scratch / "kavdemos");
        writeFile("kavdemos/settings.ini", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    platform::Settings readWith(std::map<std::string, std::string> env)
    {
        env["XDG_CONFIG_HOME"] = scratch.string();
        return platform::readSettingsWithFile(reader(env));
    }
    std::string describeWith(std::map<std::string, std::string> env)
    {
        env["XDG_CONFIG_HOME"] = scratch.string();
        return platform::describeSettingsWithFile(reader(env));
    }
    static platform::EnvironmentReader reader(const std::map<std::string, std::string>& env)
    {
        return [&env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
    }
    std::string fileName() const { return (scratch / "kavdemos" / "settings.ini").string(); }
};

TEST_F(SettingsFile, TheEnvironmentWinsOverTheFile)
{
    writeSettings("; kept from run to run\nscale = 2\nspeed=386\nkeymap = up=kp5 left=kp4\ninteger_scale = 1\n"
                  "aspect = square\nfilter = smooth\nkeylog = /tmp/run.keys\n");
    const auto s = readWith({{"DEMO_SCALE", "4"}, {"DEMO_KEYMAP", "x=esc"}, {"DEMO_INTEGER_SCALE", "0"},
                             {"DEMO_ASPECT", "4:3"}});
    EXPECT_EQ(s.scale, 4);
    EXPECT_EQ(s.speed, platform::SpeedName::Dx40_386);
    ASSERT_EQ(s.keymap.size(), 1u);
    EXPECT_EQ(s.keymap[0].host, PcKey::X);
    EXPECT_FALSE(s.integerScale);
    EXPECT_EQ(s.aspect, platform::Aspect::Crt);
    EXPECT_EQ(s.filter, platform::Filter::Smooth);

    const auto fromFile = readWith({});
    EXPECT_EQ(fromFile.scale, 2);
    EXPECT_EQ(platform::mappedKey(fromFile.keymap, PcKey::Left), PcKey::Kp4);
    EXPECT_TRUE(fromFile.integerScale);
    EXPECT_EQ(fromFile.keyLog, "/tmp/run.keys");
}

// What --settings reports is what the programs take, however the file is
// written: an inline comment, blanks around the value and CRLF line ends
// stay out of the value, and each value names the line or variable it came from.
TEST_F(SettingsFile, TheReportGivesEachValueTheProgramsTakeAndWhereItCameFrom)
{
    struct Case {
        const char* text;  // nullptr: no file
        std::map<std::string, std::string> env;
        std::vector<std::string> lines;  // %F stands for the file's path, %C for the current folder
        platform::HostKind host;
    } cases[] = {
        {"host = headless ; no window\n", {}, {"host          = headless ; %F:1"}, platform::HostKind::Headless},
        {"host = headless \t\n", {}, {"host          = headless ; %F:1"}, platform::HostKind::Headless},
        {"; kept\r\nhost = headless\r\nscale = 2\r\n", {},
         {"host          = headless ; %F:2", "scale         = 2 ; %F:3"}, platform::HostKind::Headless},
        {"host = window\n\n# again\nhost = headless\n", {}, {"host          = headless ; %F:4"},
         platform::HostKind::Headless},
        {"host = headless\nspeed = 386\n", {{"DEMO_HOST", "window"}},
         {"host          = window ; environment DEMO_HOST", "speed         = 386 ; %F:2"}, platform::HostKind::Window},
        {nullptr, {{"DEMO_SCREENSHOTS", "/tmp"}},
         {"speed         = 486 ; default", "aspect        = 4:3 ; default", "filter        = nearest ; default",
          "vsync         = 0 ; default", "keymap        =  ; default", "screenshots   = /tmp ; environment DEMO_SCREENSHOTS",
          "recordings    = %C ; default", "crt           = 0 ; default"},
         platform::HostKind::Window},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(scratch / "kavdemos");
        if (c.text) writeSettings(c.text);
        const std::string report = describeWith(c.env);
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), std::ssize(platform::kSettingNames)) << report;
        for (std::string line : c.lines) {
            if (const auto at = line.find("%F"); at != std::string::npos) line.replace(at, 2, fileName());
            if (const auto at = line.find("%C"); at != std::string::npos)
                line.replace(at, 2, std::filesystem::current_path().string());
            EXPECT_NE(report.find(line + "\n"), std::string::npos) << "no line '" << line << "' in\n" << report;
        }
        EXPECT_EQ(readWith(c.env).host.value_or(platform::HostKind::Window), c.host) << report;
    }
    writeSettings("scale = 0\n");
    EXPECT_THROW(describeWith({}), platform::SettingError);
}

TEST_F(SettingsFile, NoFileIsNoSettings)
{
    const auto s = readWith({{"DEMO_SPEED", "486isa"}});
    EXPECT_EQ(s.speed, platform::SpeedName::Dx2_66_Isa);
    EXPECT_FALSE(s.scale.has_value());
}

TEST_F(SettingsFile, ItsErrorsNameTheFileAndTheLine)
{
    struct Case {
        const char* text;
        std::string message;
    } cases[] = {
        {"scale = 0\n", fileName() + ": scale: expected a window scale from 1 to 16, not '0'"},
        {"host = window\nzoom = 2\n", fileName() + ":2: no setting is called 'zoom'"},
        {"[window]\nscale = 2\n", fileName() + ":1: the file has no sections, not [window]"},
        {"scale 2\n", fileName() + ":1: not 'name = value'"},
        {"keymap = up\n", fileName() + ": keymap: 'up' is not HOSTKEY=PCKEY"},
        {"filter = blur\n", fileName() + ": filter: expected nearest, sharp or smooth, not 'blur'"},
        {"record = show.gif\n", fileName() + ": record: expected a file ending in .webp"},
        {"load = /nowhere/run.state\n", fileName() + ": load: "},
    };
    for (const auto& c : cases) {
        writeSettings(c.text);
        try {
            readWith({{"DEMO_SCALE", "3"}});  // a good value in the environment hides no bad one in the file
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const platform::SettingError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.text;
        }
    }
}

TEST_F(SettingsFile, ALineHasNoLengthLimit)
{
    std::string keys;
    for (int t = 100; t < 20000; t += 100) keys += std::to_string(t) + ":space ";
    writeSettings("\xEF\xBB\xBF# notes\r\n\r\nkeys = " + keys + "\r\n   scale=2   \r\nscale = 3 ; a note\n"
                  "record = a;b.webp\n");
    const auto s = readWith({});
    EXPECT_EQ(s.keys.events.size(), 2u * 199);
    EXPECT_EQ(s.keys.events.back().atNs, (19900u + 50) * platform::kNsPerMs);
    EXPECT_EQ(s.scale, 3);  // the last of one name wins, its comment left out
    const auto values = platform::readSettingsFile(fileName());
    EXPECT_EQ(values.at("DEMO_SCALE").line, 5);
    EXPECT_EQ(values.at("DEMO_RECORD").value, "a;b.webp");  // a ';' inside a value stays
}

// What stands where the file would be: a file that is there and cannot be
// read is refused, with the reason; one that cannot be reached is no file.
TEST_F(SettingsFile, OnlyARegularFileIsRead)
{
    std::filesystem::create_directories(scratch / "kavdemos");
    const std::filesystem::path file = scratch / "kavdemos" / "settings.ini";
    const auto refused = [&](const std::string& reason) {
        try {
            readWith({});
            ADD_FAILURE() << "accepted where " << reason << " was expected";
        } catch (const platform::SettingError& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + ": cannot read the settings file: " + reason);
        }
    };
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);  // no writer: a blocking open would wait for ever
    refused("not a regular file");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    refused("not a regular file");
    std::filesystem::remove(file);
    std::filesystem::create_symlink("/dev/zero", file);  // would read for ever
    refused("not a regular file");
    std::filesystem::remove(file);
    writeSettings(std::string(platform::kMaxSettingsFileBytes + 1, ' '));
    refused("larger than " + std::to_string(platform::kMaxSettingsFileBytes) + " bytes");
    std::filesystem::remove(file);

    const auto noFileIn = [](const std::filesystem::path& config) {
        const std::string folder = config.string();
        EXPECT_FALSE(platform::readSettingsWithFile([&](const char* name) -> const char* {
                         return std::string_view(name) == "XDG_CONFIG_HOME" ? folder.c_str() : nullptr;
                     }).scale.has_value())
            << folder;
    };
    writeFile("plain", {});
    noFileIn(scratch / "plain");  // a file where a folder should be
    noFileIn(scratch / std::string(300, 'x'));  // a name too long for the system
    if (::geteuid() != 0) {  // root enters any folder
        std::filesystem::create_directories(scratch / "locked" / "kavdemos");
        std::filesystem::permissions(scratch / "locked", std::filesystem::perms::none);
        noFileIn(scratch / "locked");
        std::filesystem::permissions(scratch / "locked", std::filesystem::perms::owner_all);
    }
}

TEST(SettingsFilePath, FollowsTheXdgConfigurationFolder)
{
    struct Case {
        const char* config;
        const char* home;
        const char* path;
    } cases[] = {
        {"/cfg", "/home/u", "/cfg/kavdemos/settings.ini"},
        {nullptr, "/home/u", "/home/u/.config/kavdemos/settings.ini"},
        {"", "/home/u", "/home/u/.config/kavdemos/settings.ini"},
        {"relative/cfg", "/home/u", "/home/u/.config/kavdemos/settings.ini"},  // must be absolute
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        const auto path = platform::settingsFilePath([&](const char* name) -> const char* {
            return std::string_view(name) == "XDG_CONFIG_HOME" ? c.config
                   : std::string_view(name) == "HOME"          ? c.home
                                                               : nullptr;
        });
        EXPECT_EQ(path.string(), c.path) << (c.config ? c.config : "unset");
    }
}

TEST_F(KeyScriptFile, APipeOrAnOversizeFileIsRefused)
{
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);  // no writer: a blocking open would wait for ever
    EXPECT_THROW(
        {
            try {
                read({{"DEMO_KEYS", "@pipe"}});
            } catch (const platform::SettingError& e) {
                EXPECT_NE(std::string(e.what()).find("/pipe': not a regular file"), std::string::npos) << e.what();
                throw;
            }
        },
        platform::SettingError);

    const std::string spaces(platform::kMaxScriptBytes + 1, ' ');
    writeFile("big.txt", std::span(reinterpret_cast<const std::uint8_t*>(spaces.data()), spaces.size()));
    EXPECT_THROW(read({{"DEMO_KEYS", "@big.txt"}}), platform::SettingError);
    writeFile("big.txt", std::span(reinterpret_cast<const std::uint8_t*>(spaces.data()), spaces.size() - 1));
    EXPECT_TRUE(read({{"DEMO_KEYS", "@big.txt"}}).keys.events.empty());
}

class SnapshotPaths : public MachineTest {};

TEST_F(SnapshotPaths, EachMustTakeAFileBeforeTheRun)
{
    struct Case {
        const char* name;
        const char* value;
        const char* message;  // empty: accepted
    } cases[] = {
        {"DEMO_SNAPSHOT", "/nonexistent/a.png", "DEMO_SNAPSHOT: cannot write the snapshot '/nonexistent/a.png'"},
        // A relative path is taken from the folder the run started in.
        {"DEMO_SNAPSHOT", ".", "DEMO_SNAPSHOT: cannot write the snapshot '/tmp/kavdemo-SnapshotPaths-"},
        {"DEMO_SNAPSHOT", ".", "': not a regular file"},
        {"DEMO_SNAPSHOTS", "100:ok.png 200:/nonexistent/b.png", "DEMO_SNAPSHOTS: cannot write the snapshot '/nonexistent/b.png'"},
        {"DEMO_SNAPSHOT", "new.png", ""},
        {"DEMO_SNAPSHOTS", "100:new.png 200:kept.png", ""},
        {"DEMO_RECORD", "/nonexistent/r.webp", "DEMO_RECORD: cannot write the recording '/nonexistent/r.webp'"},
        {"DEMO_RECORD", "new.webp", ""},
    };
    writeFile("kept.png", std::span<const std::uint8_t>{});
    for (const Case& c : cases) {
        const auto settings = read({{c.name, c.value}});
        try {
            platform::checkSnapshotPaths(settings);
            EXPECT_STREQ(c.message, "") << c.value << " was accepted";
        } catch (const platform::SettingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.value << ": " << e.what();
            EXPECT_STRNE(c.message, "") << c.value << ": " << e.what();
        }
    }
    EXPECT_FALSE(std::filesystem::exists("new.png"));  // tried, and removed again
    EXPECT_FALSE(std::filesystem::exists("ok.png"));
    EXPECT_TRUE(std::filesystem::exists("kept.png"));
}

// A bad setting stops the program before it runs, with the usage status.
TEST_F(SnapshotPaths, AnUnwritableSnapshotStopsTheProgramBeforeItRuns)
{
    const auto run = runProgram("pcxshow", DEMO_DATA_DIR, {"DEMO_KEYS=100:a", "DEMO_SNAPSHOT=/nonexistent/p.png"});
    EXPECT_EQ(run.status, platform::kUsageStatus) << run.output;
    EXPECT_NE(run.output.find("DEMO_SNAPSHOT: cannot write the snapshot '/nonexistent/p.png'"), std::string::npos)
        << run.output;
}

// A file the system refuses to write however it is asked passes the check
// (root may write anywhere) and fails at the end: the run's status says so.
TEST_F(SnapshotPaths, ASnapshotThatCannotBeWrittenFailsTheRun)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root passes the check on a read-only /proc file";
    const auto run = runProgram("pcxshow", DEMO_DATA_DIR, {"DEMO_KEYS=100:a", "DEMO_SNAPSHOT=/proc/version"});
    EXPECT_EQ(run.status, 74) << run.output;
    EXPECT_NE(run.output.find("cannot write the snapshot '/proc/version'"), std::string::npos) << run.output;
}

}  // namespace
