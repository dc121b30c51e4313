#include "platform/settings.h"
#include "platform/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/regular_file.h"

namespace platform {

namespace {

inline constexpr std::uint64_t kNsPerMs = 1'000'000;
inline constexpr std::uint64_t kTapNs = 50 * kNsPerMs;
inline constexpr std::size_t kFractionDigits = 6;  // a time's ms to the nanosecond
// Times are kept in nanoseconds, and a tap's release comes kTapMs later:
// any time up to this one stays exact on the machine's clock.
inline constexpr std::uint64_t kMaxNs = std::numeric_limits<std::uint64_t>::max() - kTapNs;
inline constexpr std::uint64_t kMaxMs = kMaxNs / kNsPerMs;

std::vector<std::string_view> tokens(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

std::optional<std::uint64_t> number(std::string_view text)
{
    std::uint64_t value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

SettingError outOfRange(const char* setting, std::string_view text)
{
    return SettingError(std::string(setting) + ": '" + std::string(text) + "' is out of range (at most " +
                        std::to_string(kMaxMs) + " ms)");
}

std::uint64_t inRange(std::uint64_t ms, const char* setting, std::string_view text)
{
    if (ms > kMaxMs) throw outOfRange(setting, text);
    return ms;
}

// Milliseconds with up to six decimals ("1500", "1500.25", "1500.000125"), in nanoseconds.
std::optional<std::uint64_t> milliseconds(std::string_view text, const char* setting, std::string_view token)
{
    const auto point = text.find('.');
    const auto whole = number(text.substr(0, point));
    if (!whole) return std::nullopt;
    std::uint64_t ns = inRange(*whole, setting, token) * kNsPerMs;
    if (point == std::string_view::npos) return ns;
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.empty() || fraction.size() > kFractionDigits || !number(fraction)) return std::nullopt;
    std::uint64_t scale = kNsPerMs;
    for (const char digit : fraction) {
        scale /= 10;
        ns += static_cast<std::uint64_t>(digit - '0') * scale;
    }
    if (ns > kMaxNs) throw outOfRange(setting, token);
    return ns;
}

// "T:rest" split at the colon, T in milliseconds, returned in nanoseconds.
std::pair<std::uint64_t, std::string_view> timed(std::string_view token, const char* setting)
{
    const auto colon = token.find(':');
    const auto at = colon == std::string_view::npos ? std::nullopt : milliseconds(token.substr(0, colon), setting, token);
    if (!at || colon + 1 >= token.size())
        throw SettingError(std::string(setting) + ": '" + std::string(token) +
                           "' is not TIME:VALUE with TIME in milliseconds (up to six decimals)");
    return {*at, token.substr(colon + 1)};
}

// A key script file (or another file a setting names) must be a regular
// file of at most kMaxScriptBytes.
std::string readScriptFile(std::string_view path, const char* setting = "DEMO_KEYS",
                           const char* what = "key script file")
{
    try {
        return readRegularFile(std::string(path), kMaxScriptBytes);
    } catch (const FileError& e) {
        throw SettingError(std::string(setting) + ": cannot read the " + what + " '" + std::string(path) +
                           "': " + e.what());
    }
}

// A snapshot's or a recording's path must take a file before the program
// runs, not only at its end: an existing regular file that can be written, or
// a new one that can be created in its directory (made and removed again here).
void checkOutputPath(const std::string& path, const char* setting, const char* what)
{
    const auto refuse = [&](const std::string& why) {
        return SettingError(std::string(setting) + ": cannot write the " + what + " '" + path + "': " + why);
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) throw refuse("not a regular file");
        if (::access(path.c_str(), W_OK) != 0) throw refuse(std::strerror(errno));
        return;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw refuse(std::strerror(errno));
    ::close(fd);
    ::unlink(path.c_str());
}

// On or off, in the spellings settings files use: 1/0, true/false, yes/no,
// on/off, in any case; unset or empty is off.
bool flag(const EnvironmentReader& env, const char* name)
{
    const char* value = env(name);
    if (!value) return false;
    std::string word(value);
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* off : {"", "0", "false", "no", "off"})
        if (word == off) return false;
    for (const char* on : {"1", "true", "yes", "on"})
        if (word == on) return true;
    throw SettingError(std::string(name) + ": expected 1 or 0 (or true/false, yes/no, on/off), not '" + value + "'");
}

PcKey mapKeyNamed(std::string_view name, std::string_view word)
{
    const auto key = keyFromName(name);
    if (!key)
        throw SettingError("DEMO_KEYMAP: unknown key '" + std::string(name) + "' in '" + std::string(word) +
                           "' (keys: " + keyNameList(false) + ")");
    return *key;
}

// The words of the settings that choose one of a few, in their enums' order.
inline constexpr const std::array<std::string_view, 4>& kSpeedWords = kSpeedNames;
inline constexpr std::array<std::string_view, 2> kAspectWords{"4:3", "square"};
inline constexpr std::array<std::string_view, 3> kFilterWords{"nearest", "sharp", "smooth"};
inline constexpr std::array<std::string_view, 2> kCaptionsWords{"off", "en"};
static_assert(kAspectWords.size() == static_cast<std::size_t>(Aspect::Square) + 1);
static_assert(kFilterWords.size() == static_cast<std::size_t>(Filter::Smooth) + 1);

template <typename Enum, std::size_t N>
std::string_view choiceWord(const std::array<std::string_view, N>& choices, Enum value)
{
    return choices[static_cast<std::size_t>(value)];
}

// What a setting nobody set stands at (`defaults`), in the words it takes;
// empty when the default is no value or depends on the run.
std::string defaultValue(const Settings& defaults, std::string_view settingName)
{
    const auto onOff = [](bool on) { return std::string(on ? "1" : "0"); };
    if (settingName == "speed") return std::string(choiceWord(kSpeedWords, defaults.speed));
    if (settingName == "aspect") return std::string(choiceWord(kAspectWords, defaults.aspect));
    if (settingName == "filter") return std::string(choiceWord(kFilterWords, defaults.filter));
    if (settingName == "fullscreen") return onOff(defaults.fullscreen);
    if (settingName == "integer_scale") return onOff(defaults.integerScale);
    if (settingName == "vsync") return onOff(defaults.vsync);
    if (settingName == "hints") return onOff(defaults.hints);
    if (settingName == "crt") return onOff(defaults.crt);
    if (settingName == "captions") return std::string(choiceWord(kCaptionsWords, defaults.captions));
    if (settingName == "screenshots") return defaults.screenshotDir;
    if (settingName == "recordings") return defaults.recordingDir;
    return {};
}

// `name`'s value out of `choices` (the setting's words, in the enum's order).
template <typename Enum, std::size_t N>
void readChoice(const EnvironmentReader& env, const char* name, const std::array<std::string_view, N>& choices,
                Enum& out)
{
    const char* value = env(name);
    if (!value) return;
    for (std::size_t i = 0; i < N; ++i) {
        if (choices[i] == value) {
            out = static_cast<Enum>(i);
            return;
        }
    }
    std::string expected;
    for (std::size_t i = 0; i < N; ++i) expected += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(choices[i]);
    throw SettingError(std::string(name) + ": expected " + expected + ", not '" + value + "'");
}

// A path the user wrote, from the folder they started in.
std::string fromStartFolder(const EnvironmentReader& env, std::string_view path)
{
    const std::filesystem::path given(path);
    if (path.empty() || given.is_absolute()) return std::string(path);
    const std::filesystem::path full = (startFolder(env) / given).lexically_normal();
    return (full.has_filename() ? full : full.parent_path()).string();
}

void readFolder(const EnvironmentReader& env, const char* name, std::string& out)
{
    const char* dir = env(name);
    if (!dir) return;
    const std::string path = fromStartFolder(env, dir);
    std::error_code error;
    if (!std::filesystem::is_directory(path, error))
        throw SettingError(std::string(name) + ": expected an existing folder, not '" + dir + "'");
    out = path;
}

// How the window shows the screen: DEMO_ASPECT, DEMO_FILTER, DEMO_VSYNC.
void readWindowPictureSettings(const EnvironmentReader& env, Settings& s)
{
    readChoice(env, "DEMO_ASPECT", kAspectWords, s.aspect);
    readChoice(env, "DEMO_FILTER", kFilterWords, s.filter);
    s.vsync = flag(env, "DEMO_VSYNC");
    s.crt = flag(env, "DEMO_CRT");
    if (env("DEMO_HINTS")) s.hints = flag(env, "DEMO_HINTS");
}

// What the window does with the host's keys and where its captures go:
// DEMO_KEYMAP, DEMO_SCREENSHOTS, DEMO_RECORDINGS.
void readWindowKeySettings(const EnvironmentReader& env, Settings& s)
{
    if (const char* keymap = env("DEMO_KEYMAP")) {
        s.keymap = parseKeyMap(keymap);
        s.keymapSet = true;
    }
    readFolder(env, "DEMO_SCREENSHOTS", s.screenshotDir);
    readFolder(env, "DEMO_RECORDINGS", s.recordingDir);
}

// A recording is an animated WebP, and its name says so.
void readRecord(const EnvironmentReader& env, Settings& s)
{
    const char* record = env("DEMO_RECORD");
    if (!record) return;
    std::string extension = std::filesystem::path(record).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".webp")
        throw SettingError(std::string("DEMO_RECORD: expected a file ending in .webp (an animated WebP), not '") +
                           record + "'");
    s.record = fromStartFolder(env, record);
}

// DEMO_LOAD: the saved state's key log, speed, time and program.
void readLoad(const EnvironmentReader& env, const char* load, Settings& s)
{
    if (env("DEMO_KEYS")) throw SettingError("DEMO_LOAD: a saved state brings its own keys; unset DEMO_KEYS");
    const std::string path = fromStartFolder(env, load);
    try {
        const SavedState state = parseState(readScriptFile(path, "DEMO_LOAD", "saved state"));
        s.keys = parseKeyScript(state.keyLog);
        s.speed = state.speed;
        s.loadAtNs = state.atNs;
        s.loadProgram = state.program;
    } catch (const SettingError& e) {
        const std::string why = e.what();
        if (why.starts_with("DEMO_LOAD")) throw;
        throw SettingError("DEMO_LOAD: cannot load '" + path + "': " + why);
    }
}

}  // namespace

KeyScript parseKeyScript(std::string_view script)
{
    KeyScript parsed;
    std::vector<KeyEvent>& events = parsed.events;
    for (auto token : tokens(script)) {
        if (token.starts_with("clock=")) {
            parsed.bootClock = number(token.substr(6));
            if (!parsed.bootClock)
                throw SettingError("DEMO_KEYS: '" + std::string(token) + "' is not clock=SECONDS (since 1970 UTC)");
            continue;
        }
        auto [at, what] = timed(token, "DEMO_KEYS");
        if (what == "stop") {
            parsed.stopNs = parsed.stopNs ? std::min(*parsed.stopNs, at) : at;
            continue;
        }
        if (what.starts_with("skip=")) {
            const auto ns = number(what.substr(5));
            if (!ns) throw SettingError("DEMO_KEYS: '" + std::string(token) + "' is not T:skip=NANOSECONDS");
            parsed.skips.push_back({at, *ns});
            continue;
        }
        if (what.starts_with("speed=")) {
            const auto* name = std::find(kSpeedNames.begin(), kSpeedNames.end(), what.substr(6));
            if (name == kSpeedNames.end())
                throw SettingError("DEMO_KEYS: '" + std::string(token) + "' is not T:speed=386, 486, 486isa or unlimited");
            parsed.speeds.push_back({at, static_cast<SpeedName>(name - kSpeedNames.begin())});
            continue;
        }
        char action = 't';
        if (what.front() == '+' || what.front() == '-') {
            action = what.front();
            what.remove_prefix(1);
        }
        const bool capital = what.size() == 1 && what[0] >= 'A' && what[0] <= 'Z';
        const std::string name = capital ? std::string(1, static_cast<char>(what[0] - 'A' + 'a'))
                                         : std::string(what);
        const auto key = keyFromName(name);
        if (!key)
            throw SettingError("DEMO_KEYS: unknown key '" + std::string(what) + "' in '" + std::string(token) +
                               "' (keys: " + keyNameList(true) + ", the rest in --help)");
        if (action != '-') {
            if (capital) events.push_back({at, PcKey::LeftShift, true});
            events.push_back({at, *key, true});
        }
        if (action != '+') {
            const std::uint64_t up = action == 't' ? at + kTapNs : at;
            events.push_back({up, *key, false});
            if (capital) events.push_back({up, PcKey::LeftShift, false});
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.atNs < b.atNs; });
    std::stable_sort(parsed.skips.begin(), parsed.skips.end(),
                     [](const ClockSkip& a, const ClockSkip& b) { return a.atNs < b.atNs; });
    std::stable_sort(parsed.speeds.begin(), parsed.speeds.end(),
                     [](const SpeedSwitch& a, const SpeedSwitch& b) { return a.atNs < b.atNs; });
    return parsed;
}

std::string keyScriptUpTo(std::string_view script, std::uint64_t ns)
{
    std::string cut;
    for (const std::string_view token : tokens(script)) {
        if (!token.starts_with("clock=") && timed(token, "DEMO_KEYS").first > ns) continue;
        cut += token;
        cut += '\n';
    }
    return cut;
}

std::string settingNameOf(std::string_view variable)
{
    std::string name(variable.starts_with("DEMO_") ? variable.substr(5) : variable);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return name;
}

std::string inSettingNameTerms(std::string_view message)
{
    const auto colon = message.find(':');
    if (!message.starts_with("DEMO_") || colon == std::string_view::npos) return std::string(message);
    return settingNameOf(message.substr(0, colon)) + std::string(message.substr(colon));
}

Settings readSettings(const EnvironmentReader& env)
{
    Settings s;
    if (const char* host = env("DEMO_HOST")) {
        const std::string_view v = host;
        if (v == "window") s.host = HostKind::Window;
        else if (v == "headless") s.host = HostKind::Headless;
        else throw SettingError("DEMO_HOST: expected window or headless, not '" + std::string(v) + "'");
    }
    if (const char* keys = env("DEMO_KEYS")) {
        const std::string_view v = keys;
        s.keys = parseKeyScript(v.starts_with('@') ? readScriptFile(fromStartFolder(env, v.substr(1)))
                                                   : std::string(v));
    }
    if (const char* keyLog = env("DEMO_KEYLOG")) s.keyLog = fromStartFolder(env, keyLog);
    if (const char* snapshot = env("DEMO_SNAPSHOT")) s.snapshot = fromStartFolder(env, snapshot);
    if (const char* snapshots = env("DEMO_SNAPSHOTS")) {
        for (auto token : tokens(snapshots)) {
            auto [at, path] = timed(token, "DEMO_SNAPSHOTS");
            s.snapshots.push_back({at, fromStartFolder(env, path)});
        }
    }
    if (const char* timeout = env("DEMO_TIMEOUT")) {
        s.timeoutMs = number(timeout);
        if (!s.timeoutMs || *s.timeoutMs == 0)
            throw SettingError(std::string("DEMO_TIMEOUT: expected a number of milliseconds, not '") + timeout + "'");
        inRange(*s.timeoutMs, "DEMO_TIMEOUT", timeout);
    }
    readChoice(env, "DEMO_SPEED", kSpeedWords, s.speed);
    if (const char* scale = env("DEMO_SCALE")) {
        const auto n = number(scale);
        if (!n || *n < 1 || *n > 16)
            throw SettingError(std::string("DEMO_SCALE: expected a window scale from 1 to 16, not '") + scale + "'");
        s.scale = static_cast<int>(*n);
    }
    s.fullscreen = flag(env, "DEMO_FULLSCREEN");
    s.integerScale = flag(env, "DEMO_INTEGER_SCALE");
    readWindowPictureSettings(env, s);
    // Captures land where the user started, unless they say where.
    s.screenshotDir = s.recordingDir = startFolder(env).string();
    readWindowKeySettings(env, s);
    readRecord(env, s);
    readFolder(env, "DEMO_DATA", s.dataDir);
    readChoice(env, "DEMO_CAPTIONS", kCaptionsWords, s.captions);
    // A saved state's run goes on its own speed profile, whatever DEMO_SPEED says.
    if (const char* load = env("DEMO_LOAD")) readLoad(env, load, s);
    return s;
}

std::filesystem::path startFolder(const EnvironmentReader& env)
{
    if (const char* dir = env("KAVDEMO_START_DIR"); dir != nullptr && *dir == '/') return dir;
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::filesystem::path("/") : here;
}

std::vector<KeyMapping> parseKeyMap(std::string_view text)
{
    std::vector<KeyMapping> map;
    for (const std::string_view word : tokens(text)) {
        const auto equals = word.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == word.size())
            throw SettingError("DEMO_KEYMAP: '" + std::string(word) + "' is not HOSTKEY=PCKEY");
        const PcKey host = mapKeyNamed(word.substr(0, equals), word);
        const PcKey pc = mapKeyNamed(word.substr(equals + 1), word);
        if (std::any_of(map.begin(), map.end(), [host](const KeyMapping& m) { return m.host == host; }))
            throw SettingError("DEMO_KEYMAP: the host key of '" + std::string(word) + "' is mapped twice");
        map.push_back({host, pc});
    }
    return map;
}

PcKey mappedKey(const std::vector<KeyMapping>& map, PcKey host)
{
    for (const KeyMapping& m : map)
        if (m.host == host) return m.pc;
    return host;
}

std::string environmentName(std::string_view settingName)
{
    std::string name = "DEMO_";
    for (const char c : settingName) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::optional<GivenSetting> givenInEnvironment(const EnvironmentReader& env, std::string_view settingName)
{
    const std::string variable = environmentName(settingName);
    const char* value = env(variable.c_str());
    if (!value) return std::nullopt;
    return GivenSetting{value, "environment " + variable};
}

std::string describeSettings(const EnvironmentReader& env, const SettingLookup& given)
{
    // The settings of a run that sets none, started where this one was.
    const Settings defaults = readSettings([&env](const char* name) {
        return std::string_view(name) == "KAVDEMO_START_DIR" ? env(name) : nullptr;
    });
    std::string out;
    for (const std::string_view name : kSettingNames) {
        const std::optional<GivenSetting> setting = given(name);
        std::string line(name);
        line.resize(std::max(line.size(), std::size_t{13}), ' ');
        line += " = " + (setting ? setting->value : defaultValue(defaults, name)) + " ; " +
                (setting ? setting->origin : std::string("default"));
        out += line + "\n";
    }
    return out;
}

void checkSnapshotPaths(const Settings& settings)
{
    if (!settings.snapshot.empty()) checkOutputPath(settings.snapshot, "DEMO_SNAPSHOT", "snapshot");
    for (const TimedSnapshot& s : settings.snapshots) checkOutputPath(s.path, "DEMO_SNAPSHOTS", "snapshot");
    if (!settings.record.empty()) checkOutputPath(settings.record, "DEMO_RECORD", "recording");
    if (!settings.keyLog.empty()) checkOutputPath(settings.keyLog, "DEMO_KEYLOG", "key log");
}

}  // namespace platform
