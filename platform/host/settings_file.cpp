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
    std::FILE* file;
    int line = 0;  // the line inih parses, counted as it reads them
    std::map<std::string, FileValue> values;
    std::string firstError;
};

char* readLine(char* buffer, int size, void* user)
{
    auto& reading = *static_cast<FileReading*>(user);
    ++reading.line;
    return std::fgets(buffer, size, reading.file);
}

int onEntry(void* user, const char* section, const char* name, const char* value)
{
    auto& reading = *static_cast<FileReading*>(user);
    std::string error;
    if (*section != '\0') error = std::string("the file has no sections, not [") + section + "]";
    else if (std::find(kSettingNames.begin(), kSettingNames.end(), name) == kSettingNames.end()) {
        error = std::string("no setting is called '") + name + "' (settings:";
        for (const std::string_view known : kSettingNames) {
            error += ' ';
            error += known;
        }
        error += ")";
    }
    if (error.empty()) {
        reading.values[environmentName(name)] = {value, reading.line};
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

std::map<std::string, FileValue> readSettingsFile(const std::filesystem::path& file)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> handle(std::fopen(file.c_str(), "r"), std::fclose);
    if (!handle) {
        if (errno == ENOENT) return {};
        throw SettingError(file.string() + ": cannot read the settings file");
    }
    FileReading reading{handle.get(), 0, {}, {}};
    const int line = ini_parse_stream(readLine, &reading, onEntry, &reading);
    if (line != 0)
        throw SettingError(file.string() + ":" + std::to_string(line) + ": " +
                           (reading.firstError.empty() ? "not 'name = value'" : reading.firstError));
    return reading.values;
}

Settings readSettingsWithFile(const EnvironmentReader& env)
{
    const std::filesystem::path file = settingsFilePath(env);
    const std::map<std::string, FileValue> values = file.empty() ? decltype(values){} : readSettingsFile(file);
    const EnvironmentReader fromFile = [&values](const char* name) -> const char* {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.value.c_str();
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

std::string describeSettingsWithFile(const EnvironmentReader& env)
{
    readSettingsWithFile(env);
    const std::filesystem::path file = settingsFilePath(env);
    const std::map<std::string, FileValue> values = file.empty() ? decltype(values){} : readSettingsFile(file);
    return describeSettings(env, [&](std::string_view name) -> std::optional<GivenSetting> {
        if (auto given = givenInEnvironment(env, name)) return given;
        const auto it = values.find(environmentName(name));
        if (it == values.end()) return std::nullopt;
        return GivenSetting{it->second.value, file.string() + ":" + std::to_string(it->second.line)};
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
