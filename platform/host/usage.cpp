#include "platform/usage.h"

#include <cstdio>
#include <cstdlib>

#include "kavdemos_version.h"
#include "platform/settings_file.h"
#include "platform/usage_text.h"

namespace platform {

std::string_view usageText() { return kUsageText; }

std::string_view suiteVersion() { return kKavdemosVersion; }

ArgumentsVerdict checkArguments(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) return ArgumentsVerdict::Run;
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
        return ArgumentsVerdict::Help;
    if (arguments.size() == 1 && arguments[0] == "--settings") return ArgumentsVerdict::Settings;
    if (arguments.size() == 1 && arguments[0] == "--version") return ArgumentsVerdict::Version;
    return ArgumentsVerdict::Refuse;
}

int printSettings()
{
    try {
        const std::string text = describeSettingsWithFile([](const char* name) { return std::getenv(name); });
        std::fputs(text.c_str(), stdout);
        return 0;
    } catch (const SettingError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kUsageStatus;
    }
}

}  // namespace platform
