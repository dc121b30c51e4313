#include "platform/settings_file.h"

#include <ini.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace platform {

namespace {

// The settings readSettings knows, as the file names them.
inline constexpr std::array<std::string_view, 19> kFileNames{
    "host", "keys", "keymap", "snapshot", "snapshots", "timeout", "speed",
    "scale", "fullscreen", "integer_scale", "aspect", "filter", "vsync", "screenshots",
    "record", "recordings", "data", "hints", "crt"};

std::string environmentName(std::string_view fileName)
{
    std::string name = "DEMO_";
    for (const char c : fileName) name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name;
}

// "DEMO_SCALE: expected ..." as the file says it: "scale: expected ...".
std::string inFileTerms(std::string_view message)
{
    const auto colon = message.find(':');
    if (!message.starts_with("DEMO_") || colon == std::string_view::npos) return std::string(message);
    std::string name(message.substr(5, colon - 5));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return name + std::string(message.substr(colon));
}

struct FileReading {
    std::map<std::string, std::string> values;
    std::string firstError;
};

int onEntry(void* user, const char* section, const char* name, const char* value)
{
    auto& reading = *static_cast<FileReading*>(user);
    std::string error;
    if (*section != '\0') error = std::string("the file has no sections, not [") + section + "]";
    else if (std::find(kFileNames.begin(), kFileNames.end(), name) == kFileNames.end()) {
        error = std::string("no setting is called '") + name + "' (settings:";
        for (const std::string_view known : kFileNames) {
            error += ' ';
            error += known;
        }
        error += ")";
    }
    if (error.empty()) {
        reading.values[environmentName(name)] = value;
        return 1;
    }
    if (reading.firstError.empty()) reading.firstError = error;
    return 0;
}

}  // namespace

std::filesystem::path settingsFilePath(const EnvironmentReader& env)
{
    const char* config = env("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::filesystem::path(config) / "kavdemos" / "settings.ini";
    const char* home = env("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".config" / "kavdemos" / "settings.ini";
    return {};
}

std::map<std::string, std::string> readSettingsFile(const std::filesystem::path& file)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> handle(std::fopen(file.c_str(), "r"), std::fclose);
    if (!handle) {
        if (errno == ENOENT) return {};
        throw SettingError(file.string() + ": cannot read the settings file");
    }
    FileReading reading;
    const int line = ini_parse_file(handle.get(), onEntry, &reading);
    if (line != 0)
        throw SettingError(file.string() + ":" + std::to_string(line) + ": " +
                           (reading.firstError.empty() ? "not 'name = value'" : reading.firstError));
    return reading.values;
}

Settings readSettingsWithFile(const EnvironmentReader& env)
{
    const std::filesystem::path file = settingsFilePath(env);
    const std::map<std::string, std::string> values = file.empty() ? decltype(values){} : readSettingsFile(file);
    const EnvironmentReader fromFile = [&values](const char* name) -> const char* {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
    try {
        readSettings(fromFile);
    } catch (const SettingError& e) {
        throw SettingError(file.string() + ": " + inFileTerms(e.what()));
    }
    return readSettings([&](const char* name) {
        const char* value = env(name);
        return value ? value : fromFile(name);
    });
}

Settings startupSettings()
{
    try {
        Settings settings = readSettingsWithFile([](const char* name) { return std::getenv(name); });
        checkSnapshotPaths(settings);
        return settings;
    } catch (const SettingError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::exit(2);
    }
}

}  // namespace platform
