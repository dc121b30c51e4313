// The programs take no arguments, so the platform reads its settings from
// the environment (DEMO_HOST, DEMO_KEYS, DEMO_SNAPSHOT, DEMO_SNAPSHOTS,
// DEMO_TIMEOUT, DEMO_SPEED, DEMO_SCALE, DEMO_FULLSCREEN, DEMO_INTEGER_SCALE).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/speed.h"

namespace platform {

enum class HostKind : std::uint8_t { Window, Headless };

struct KeyEvent {
    std::uint64_t atMs;
    PcKey key;
    bool down;
};

struct TimedSnapshot {
    std::uint64_t atMs;
    std::string path;
};

struct Settings {
    std::optional<HostKind> host;  // unset: the window when a display is available
    std::vector<KeyEvent> keys;
    std::string snapshot;
    std::vector<TimedSnapshot> snapshots;
    std::optional<std::uint64_t> timeoutMs;
    SpeedName speed = SpeedName::Dx2_66;
    int scale = 3;
    bool fullscreen = false;
    bool integerScale = false;
};

struct SettingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using EnvironmentReader = std::function<const char*(const char* name)>;

// Throws SettingError with a message naming the setting and what it expects.
Settings readSettings(const EnvironmentReader& env);
std::vector<KeyEvent> parseKeyScript(std::string_view script);

}  // namespace platform
