#include "platform/usage.h"

#include "kavdemos_version.h"
#include "platform/usage_text.h"

namespace platform {

std::string_view usageText() { return kUsageText; }

std::string_view suiteVersion() { return kKavdemosVersion; }

ArgumentsVerdict checkArguments(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) return ArgumentsVerdict::Run;
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
        return ArgumentsVerdict::Help;
    if (arguments.size() == 1 && arguments[0] == "--version") return ArgumentsVerdict::Version;
    return ArgumentsVerdict::Refuse;
}

}  // namespace platform
