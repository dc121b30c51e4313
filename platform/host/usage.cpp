#include "platform/usage.h"

#include "platform/usage_text.h"

namespace platform {

std::string_view usageText() { return kUsageText; }

ArgumentsVerdict checkArguments(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) return ArgumentsVerdict::Run;
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
        return ArgumentsVerdict::Help;
    return ArgumentsVerdict::Refuse;
}

}  // namespace platform
