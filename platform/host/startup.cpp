// The process's entry point of every program, as a DOS program's start-up
// code was: look at the arguments (only --help and --settings mean anything),
// read the settings, go on with the show the program was started in or boot the
// machine on its own host, call the program's main (dos.h), and at exit take
// the last snapshot and put the keyboard back.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/printable.h"
#include "platform/settings_file.h"
#include "platform/show.h"
#include "platform/usage.h"

namespace {

void answerArguments(const std::string& program, const std::vector<std::string>& arguments)
{
    switch (platform::checkArguments(arguments)) {
    case platform::ArgumentsVerdict::Run:
        return;
    case platform::ArgumentsVerdict::Help:
        std::printf("%s: one of the kavdemos programs, with no arguments but --help and --settings:\n"
                    "the platform reads the settings below, and ./demo builds and runs the programs.\n\n%.*s",
                    program.c_str(), static_cast<int>(platform::usageText().size()),
                    platform::usageText().data());
        std::exit(0);
    case platform::ArgumentsVerdict::Settings:
        std::exit(platform::printSettings());
    case platform::ArgumentsVerdict::Version:
        std::printf("%s (kavdemos) %.*s\n", program.c_str(), static_cast<int>(platform::suiteVersion().size()),
                    platform::suiteVersion().data());
        std::exit(0);
    case platform::ArgumentsVerdict::Refuse:
        std::fprintf(stderr, "%s: takes no arguments, not '%s' (the settings are environment variables; "
                             "--help lists them)\n", platform::printable(program).c_str(),
                     platform::printable(arguments[0]).c_str());
        std::exit(platform::kUsageStatus);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string program =
        argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : std::string("demo");
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    answerArguments(program, arguments);
    const platform::Settings settings = platform::startupSettings();
    platform::enterDataFolder(settings);
    if (!platform::joinShow(settings, program)) platform::startHost(settings, program);
    std::atexit([] { platform::stopHost(); });
    return dosMain();
}
