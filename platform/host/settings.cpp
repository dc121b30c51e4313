#include "platform/settings.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

inline constexpr std::uint64_t kTapMs = 50;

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

// "T:rest" split at the colon, T a number of milliseconds.
std::pair<std::uint64_t, std::string_view> timed(std::string_view token, const char* setting)
{
    const auto colon = token.find(':');
    const auto at = colon == std::string_view::npos ? std::nullopt : number(token.substr(0, colon));
    if (!at || colon + 1 >= token.size())
        throw SettingError(std::string(setting) + ": '" + std::string(token) +
                           "' is not TIME:VALUE with TIME in milliseconds");
    return {*at, token.substr(colon + 1)};
}

std::string readScriptFile(std::string_view path)
{
    std::ifstream file{std::string(path)};
    if (!file) throw SettingError("DEMO_KEYS: cannot read the key script file '" + std::string(path) + "'");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool flag(const EnvironmentReader& env, const char* name)
{
    const char* value = env(name);
    if (!value || std::string_view(value).empty() || std::string_view(value) == "0") return false;
    if (std::string_view(value) == "1") return true;
    throw SettingError(std::string(name) + ": expected 1 or 0, not '" + value + "'");
}

}  // namespace

std::vector<KeyEvent> parseKeyScript(std::string_view script)
{
    std::vector<KeyEvent> events;
    for (auto token : tokens(script)) {
        auto [at, what] = timed(token, "DEMO_KEYS");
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
            throw SettingError("DEMO_KEYS: unknown key '" + std::string(what) +
                               "' in '" + std::string(token) +
                               "' (keys: esc space enter up down left right kp2 kp4 kp5 kp6 kp8 a-z A-Z 0-9)");
        if (action != '-') {
            if (capital) events.push_back({at, PcKey::LeftShift, true});
            events.push_back({at, *key, true});
        }
        if (action != '+') {
            const std::uint64_t up = action == 't' ? at + kTapMs : at;
            events.push_back({up, *key, false});
            if (capital) events.push_back({up, PcKey::LeftShift, false});
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.atMs < b.atMs; });
    return events;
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
        s.keys = parseKeyScript(v.starts_with('@') ? readScriptFile(v.substr(1)) : std::string(v));
    }
    if (const char* snapshot = env("DEMO_SNAPSHOT")) s.snapshot = snapshot;
    if (const char* snapshots = env("DEMO_SNAPSHOTS")) {
        for (auto token : tokens(snapshots)) {
            auto [at, path] = timed(token, "DEMO_SNAPSHOTS");
            s.snapshots.push_back({at, std::string(path)});
        }
    }
    if (const char* timeout = env("DEMO_TIMEOUT")) {
        s.timeoutMs = number(timeout);
        if (!s.timeoutMs || *s.timeoutMs == 0)
            throw SettingError(std::string("DEMO_TIMEOUT: expected a number of milliseconds, not '") + timeout + "'");
    }
    if (const char* speed = env("DEMO_SPEED")) {
        const auto name = speedFromSetting(speed);
        if (!name) throw SettingError(std::string("DEMO_SPEED: expected 386, 486, 486isa or unlimited, not '") + speed + "'");
        s.speed = *name;
    }
    if (const char* scale = env("DEMO_SCALE")) {
        const auto n = number(scale);
        if (!n || *n < 1 || *n > 16)
            throw SettingError(std::string("DEMO_SCALE: expected a window scale from 1 to 16, not '") + scale + "'");
        s.scale = static_cast<int>(*n);
    }
    s.fullscreen = flag(env, "DEMO_FULLSCREEN");
    s.integerScale = flag(env, "DEMO_INTEGER_SCALE");
    return s;
}

}  // namespace platform
