// The settings file: the settings of the environment kept from run to run,
// in $XDG_CONFIG_HOME/kavdemos/settings.ini (by default under ~/.config), one
// "name = value" a line, each name the environment's in lower case without
// DEMO_ ("scale = 2" for DEMO_SCALE). The environment wins over the file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/settings.h"

namespace platform {

// Where the file is for this environment; empty when neither
// XDG_CONFIG_HOME nor HOME says.
std::filesystem::path settingsFilePath(const EnvironmentReader& env);

// A settings file of at most this size.
inline constexpr std::size_t kMaxSettingsFileBytes = 4 << 20;

// A value of the file and the line that gives it (the last, when several do).
struct FileValue {
    std::string value;
    int line;
};

// The values of a settings file's text under the environment's names: lines
// of any length, LF or CR LF, a UTF-8 byte order mark skipped, blank lines
// and lines starting with ';' or '#' skipped, a ';' after a blank starting a
// comment to the line's end, names and values trimmed of blanks, the last
// of one name winning. Throws SettingError naming the file and the line of a
// line that is not "name = value", starts a section or names no setting.
std::map<std::string, FileValue> parseSettingsText(std::string_view text, const std::string& fileName);

// The file's values; none when there is no file (nothing there, or a folder
// on the way that cannot be entered). A file that is there but cannot be read
// (not a regular file, too large, a read error) is a SettingError.
std::map<std::string, FileValue> readSettingsFile(const std::filesystem::path& file);

// The settings of the environment over those of the file, each checked as
// readSettings checks it; a bad value in the file is reported with the
// file's name and the setting's name as the file spells it.
Settings readSettingsWithFile(const EnvironmentReader& env);

// A setting's name as the user gives it where the settings live: natively
// the environment variable ("DEMO_TIMEOUT"), in the page the address's
// setting ("timeout").
std::string userSettingName(std::string_view variable);

// What --settings prints (describeSettings) for the environment over the
// file, each value first checked as readSettingsWithFile checks it.
std::string describeSettingsWithFile(const EnvironmentReader& env);

// What a process of the suite starts with: the settings of this process's
// environment and the file, the snapshot paths checked; a bad one ends the
// process with its message (status 2).
Settings startupSettings();

}  // namespace platform
