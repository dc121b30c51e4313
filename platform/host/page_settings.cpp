// In the browser there is no settings file: the page is where the settings
// live. It reads them from its address and hands them to the program as the
// environment, which is checked exactly as a native program's is.
#include <cstdio>
#include <cstdlib>

#include "platform/printable.h"
#include "platform/settings_file.h"

namespace platform {

Settings readSettingsWithFile(const EnvironmentReader& env) { return readSettings(env); }

std::string describeSettingsWithFile(const EnvironmentReader& env)
{
    readSettings(env);
    return describeSettings(env, [&](std::string_view name) { return givenInEnvironment(env, name); });
}

// The snapshots go to the page, which names them itself.
Settings startupSettings()
{
    try {
        return readSettingsWithFile([](const char* name) { return std::getenv(name); });
    } catch (const SettingError& e) {
        std::fprintf(stderr, "%s\n", printable(e.what()).c_str());
        std::exit(2);
    }
}

}  // namespace platform
