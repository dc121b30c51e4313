#include "platform/settings_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/printable.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

// One line's error, or none.
std::string checkedEntry(std::string_view name)
{
    if (std::find(kSettingNames.begin(), kSettingNames.end(), name) != kSettingNames.end()) return {};
    std::string error = "no setting is called '" + std::string(name) + "' (settings:";
    for (const std::string_view known : kSettingNames) {
        error += ' ';
        error += known;
    }
    return error + ")";
}

constexpr std::string_view kBlank = " \t\r\f\v";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// A value up to its comment: a ';' after a blank starts one.
std::string_view withoutComment(std::string_view value)
{
    for (std::size_t at = 1; at < value.size(); ++at)
        if (value[at] == ';' && kBlank.find(value[at - 1]) != std::string_view::npos) return value.substr(0, at);
    return value;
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

std::map<std::string, FileValue> parseSettingsText(std::string_view text, const std::string& fileName)
{
    std::map<std::string, FileValue> values;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        const auto refuse = [&](const std::string& why) {
            return SettingError(fileName + ":" + std::to_string(number) + ": " + why);
        };
        if (line.front() == '[') throw refuse("the file has no sections, not " + std::string(line));
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) throw refuse("not 'name = value'");
        const std::string_view name = trimmed(line.substr(0, equals));
        if (const std::string error = checkedEntry(name); !error.empty()) throw refuse(error);
        values[environmentName(name)] = {std::string(trimmed(withoutComment(line.substr(equals + 1)))), number};
    }
    return values;
}

std::map<std::string, FileValue> readSettingsFile(const std::filesystem::path& file)
{
    std::string text;
    try {
        text = readRegularFile(file, kMaxSettingsFileBytes);
    } catch (const FileError& e) {
        if (e.kind == FileError::Kind::Unreachable) return {};
        throw SettingError(file.string() + ": cannot read the settings file: " + e.what());
    }
    return parseSettingsText(text, file.string());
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
        throw SettingError(file.string() + ": " + inSettingNameTerms(e.what()));
    }
    return readSettings([&](const char* name) {
        const char* value = env(name);
        return value ? value : fromFile(name);
    });
}

std::string userSettingName(std::string_view variable) { return std::string(variable); }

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
        std::fprintf(stderr, "%s\n", printable(e.what()).c_str());
        std::exit(kUsageStatus);
    }
}

}  // namespace platform
