// Where the suite's data files are. A DOS program reads its data from the
// current directory; the platform makes the data folder the current
// directory before the program runs, so an installed program runs from any
// folder.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/settings.h"

namespace platform {

// The data folder for a program at `executable`: the user's own (DEMO_DATA)
// when they set one; else the share/kavdemos folder of the install the
// program belongs to; none for a program of a build tree (it keeps the folder
// it was started in, where tests and ./demo put the files); else the first
// kavdemos folder of XDG_DATA_DIRS; else none.
std::optional<std::filesystem::path> dataFolder(const Settings& settings, const std::filesystem::path& executable,
                                                const EnvironmentReader& env);

// Makes this process's data folder its current directory; a folder that
// cannot be entered ends the process with a message.
void enterDataFolder(const Settings& settings);

}  // namespace platform
