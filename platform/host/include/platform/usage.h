// What the programs and ./demo print for --help: the programs, their keys,
// the window's keys and the settings (the text of platform/host/usage.txt).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string_view usageText();
// The suite's version, as --version prints it.
std::string_view suiteVersion();

// The programs take no arguments; the platform looks at them before main.
enum class ArgumentsVerdict { Run, Help, Version, Refuse };
ArgumentsVerdict checkArguments(const std::vector<std::string>& arguments);

}  // namespace platform
