// Where the suite's data files are, and the folder paths the user gives are
// taken from. A DOS program reads its data from the current directory; here
// the platform makes the data folder the current directory before the program
// runs, so an installed program runs from any folder.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/settings.h"

namespace platform {

// The data folder for a program at `executable`: DEMO_DATA when the user set
// it; else the share/kavdemos folder of the install the program belongs to;
// none for a program of a build tree (it keeps the folder it was started in,
// where tests and ./demo put the files); else the first kavdemos folder of
// XDG_DATA_DIRS; else none. Throws SettingError when DEMO_DATA is not a folder.
std::optional<std::filesystem::path> dataFolder(const EnvironmentReader& env,
                                                const std::filesystem::path& executable);

// The folder relative paths of the settings are taken from: the folder the
// user started in (KAVDEMO_START_DIR, which the show hands its programs), else
// the current one.
std::filesystem::path startFolder(const EnvironmentReader& env);

}  // namespace platform
