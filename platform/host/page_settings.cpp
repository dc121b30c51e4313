// In the browser there is no settings file: the page is where the settings
// live. It reads them from its address and hands them to the program as the
// environment, which is checked exactly as a native program's is; a setting
// that cannot be honoured is refused in the address's terms, above the picture.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "platform/printable.h"
#include "platform/settings_file.h"

namespace platform {

namespace {

// clang-format off
EM_JS(void, pageRefuse, (const char* text), {
    Module.onRefusal(UTF8ToString(text));
});
// clang-format on

}  // namespace

Settings readSettingsWithFile(const EnvironmentReader& env) { return readSettings(env); }

std::string userSettingName(std::string_view variable) { return settingNameOf(variable); }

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
        const std::string message = printable(inSettingNameTerms(e.what()));
        std::fprintf(stderr, "%s\n", message.c_str());
        pageRefuse(message.c_str());
        std::exit(kUsageStatus);
    }
}

}  // namespace platform
