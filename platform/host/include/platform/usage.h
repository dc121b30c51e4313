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

// The programs take no arguments but --help, --version and --settings; the
// platform looks at them before main.
enum class ArgumentsVerdict { Run, Help, Version, Settings, Refuse };
ArgumentsVerdict checkArguments(const std::vector<std::string>& arguments);

// --settings: prints the settings in effect for this process's environment
// and where each came from (describeSettingsWithFile) and returns 0, or
// prints the message of a bad setting on standard error and returns 2.
int printSettings();

}  // namespace platform
