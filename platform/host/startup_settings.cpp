// The settings every process of the suite starts with, in the window, headless
// or in the page (whose "file" is its address).
#include <cstdio>
#include <cstdlib>

#include "platform/settings_file.h"

namespace platform {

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
