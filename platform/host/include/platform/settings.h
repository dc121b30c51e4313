// The programs take no arguments, so the platform reads its settings from
// the environment (DEMO_HOST, DEMO_KEYS, DEMO_SNAPSHOT, DEMO_SNAPSHOTS,
// DEMO_KEYLOG, DEMO_TIMEOUT, DEMO_SPEED, DEMO_SCALE, DEMO_FULLSCREEN, DEMO_INTEGER_SCALE,
// DEMO_ASPECT, DEMO_FILTER, DEMO_VSYNC, DEMO_KEYMAP, DEMO_SCREENSHOTS,
// DEMO_RECORD, DEMO_RECORDINGS, DEMO_CAPTIONS) and from the settings file
// (settings_file.h).
#pragma once

#include <sysexits.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/speed.h"
#include "platform/window_scale.h"

namespace platform {

// The exit status of a run refused before it starts: an argument, a setting
// or a place to run (a display that cannot be reached) it cannot take
// (EX_USAGE, 64). No program ends with it for what happened in its run.
inline constexpr int kUsageStatus = EX_USAGE;

enum class HostKind : std::uint8_t { Window, Headless };

struct KeyEvent {
    std::uint64_t atNs;
    PcKey key;
    bool down;
};

// A real-time host that fell behind moved the machine's clock on by `ns` at
// its look at the real clock at machine time `atNs` (host_pacing.h).
struct ClockSkip {
    std::uint64_t atNs;
    std::uint64_t ns;
};

// The user switched the machine's speed profile at machine time `atNs`.
struct SpeedSwitch {
    std::uint64_t atNs;
    SpeedName speed;
};

// A key script: its key events in time order, and what else the run took
// from the host, so that a key log replays its run exactly: the wall clock
// at boot ("clock=SECONDS"), the real-time host's skips ahead
// ("T:skip=NS"), the user's switches of the speed profile ("T:speed=NAME")
// and the host's stop of the run ("T:stop").
struct KeyScript {
    std::vector<KeyEvent> events;
    std::vector<ClockSkip> skips;  // in time order
    std::vector<SpeedSwitch> speeds;  // in time order
    std::optional<std::uint64_t> bootClock;  // seconds since 1970 UTC
    std::optional<std::uint64_t> stopNs;
};

struct TimedSnapshot {
    std::uint64_t atNs;
    std::string path;
};

// DEMO_KEYMAP's "up=kp5": the host's Up presses the PC's keypad 5, for
// keyboards that lack the keys a program reads.
struct KeyMapping {
    PcKey host;
    PcKey pc;
};

// How the window scales the 320x200 screen to its size: blocky in one pass
// (nearest), blocky to the whole multiple that covers the window and then
// smoothly to fit, so every pixel is as large as the next with soft edges one
// screen pixel wide (sharp), or smoothly throughout (smooth).
enum class Filter : std::uint8_t { Nearest, Sharp, Smooth };

// DEMO_CAPTIONS: the programs' Korean lines captioned in English outside the
// PC's screen (the window's key F9 and the page's box turn them on and off).
enum class Captions : std::uint8_t { Off, English };

struct Settings {
    std::optional<HostKind> host;  // unset: the window when a display is available
    KeyScript keys;
    std::string keyLog;             // DEMO_KEYLOG: write the input the run takes as a key script
    // DEMO_LOAD: a saved state (state_file.h), its key log in `keys` and its speed in `speed`.
    std::optional<std::uint64_t> loadAtNs;
    std::string loadProgram;
    std::string snapshot;
    std::vector<TimedSnapshot> snapshots;
    std::optional<std::uint64_t> timeoutMs;
    SpeedName speed = SpeedName::Dx2_66;
    std::optional<int> scale;  // unset: the largest that fits the desktop, at most 3
    bool fullscreen = false;
    bool integerScale = false;
    Aspect aspect = Aspect::Crt;
    Filter filter = Filter::Nearest;
    bool vsync = false;
    bool crt = false;   // the window's CRT look: scanlines
    bool hints = true;  // the window shows each program's keys as it starts
    std::vector<KeyMapping> keymap;
    bool keymapSet = false;  // the user set a key map (even an empty one): it holds for every program
    std::string screenshotDir = ".";  // where F12 saves its screenshots
    std::string record;             // DEMO_RECORD: record the display from the start into this file
    std::string recordingDir = ".";  // where Ctrl+F7 saves its recordings
    std::string dataDir;            // DEMO_DATA: the user's own data folder, in place of the installed one
    Captions captions = Captions::Off;
};

struct SettingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using EnvironmentReader = std::function<const char*(const char* name)>;

// A setting as the settings file and the page's address name it, in lower
// case without DEMO_: "DEMO_SCALE" as "scale"; and a SettingError's message
// in those terms: "DEMO_SCALE: expected ..." as "scale: expected ...".
std::string settingNameOf(std::string_view variable);
std::string inSettingNameTerms(std::string_view message);

// A key script file (DEMO_KEYS=@FILE) or saved state is refused beyond this size.
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Throws SettingError with a message naming the setting and what it expects.
// A relative path is taken from the folder the user started in (startFolder).
Settings readSettings(const EnvironmentReader& env);
// The folder relative paths of the settings are taken from: the folder the
// user started in (KAVDEMO_START_DIR, which the show hands its programs, who
// run in the data folder), else the current one.
std::filesystem::path startFolder(const EnvironmentReader& env);
KeyScript parseKeyScript(std::string_view script);
// The script as it stood at machine time `ns`: its clock= and the events up
// to that moment, one a line (a key log cut back to a moment).
std::string keyScriptUpTo(std::string_view script, std::uint64_t ns);
// "HOST=PC ...", both sides in the key scripts' names.
std::vector<KeyMapping> parseKeyMap(std::string_view text);
// The PC key that `host` presses under `map`; a host key the map does not name is itself.
PcKey mappedKey(const std::vector<KeyMapping>& map, PcKey host);
// Throws SettingError when a snapshot or recording path cannot take a file.
void checkSnapshotPaths(const Settings& settings);

// The settings readSettings knows, as the settings file names them ("scale"
// for DEMO_SCALE), in the order --settings lists them.
inline constexpr std::array<std::string_view, 22> kSettingNames{
    "host", "keys", "keylog", "load", "keymap", "snapshot", "snapshots", "timeout", "speed",
    "scale", "fullscreen", "integer_scale", "aspect", "filter", "vsync", "screenshots",
    "record", "recordings", "data", "hints", "crt", "captions"};
// "DEMO_SCALE" for "scale".
std::string environmentName(std::string_view settingName);

// A setting's value as the user gave it, and where: the environment
// variable, or the settings file's path and line.
struct GivenSetting {
    std::string value;
    std::string origin;
};
using SettingLookup = std::function<std::optional<GivenSetting>(std::string_view settingName)>;
// The setting as `env` gives it ("environment DEMO_SCALE"), if it does.
std::optional<GivenSetting> givenInEnvironment(const EnvironmentReader& env, std::string_view settingName);
// What --settings prints: one line per setting, "name = value ; origin", the
// origin being where `given` found it or "default" with the value the
// programs take in `env` when nobody sets it (empty where that depends on
// the run: the host, the scale, a program's own key map).
std::string describeSettings(const EnvironmentReader& env, const SettingLookup& given);

}  // namespace platform
