// What runs before a program's main and after it ends, as a DOS program's
// start-up code did: look at the arguments (only --help means anything), read
// the settings, boot the machine on its host, and at exit take the last
// snapshot and put the keyboard back.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/settings_file.h"
#include "platform/usage.h"

namespace {

// The command line as the kernel keeps it: the program's path, then its arguments.
std::vector<std::string> commandLine()
{
    std::ifstream cmdline("/proc/self/cmdline");
    std::vector<std::string> words;
    for (std::string word; std::getline(cmdline, word, '\0');) words.push_back(word);
    return words;
}

void answerArguments(const std::string& program, const std::vector<std::string>& arguments)
{
    switch (platform::checkArguments(arguments)) {
    case platform::ArgumentsVerdict::Run:
        return;
    case platform::ArgumentsVerdict::Help:
        std::printf("%s: one of the kavdemos programs. It takes no arguments: the platform reads\n"
                    "the settings below, and ./demo builds and runs the programs.\n\n%.*s",
                    program.c_str(), static_cast<int>(platform::usageText().size()),
                    platform::usageText().data());
        std::exit(0);
    case platform::ArgumentsVerdict::Refuse:
        std::fprintf(stderr, "%s: takes no arguments, not '%s' (the settings are environment variables; "
                             "--help lists them)\n", program.c_str(), arguments[0].c_str());
        std::exit(platform::kUsageStatus);
    }
}

struct Startup {
    Startup()
    {
        const std::vector<std::string> words = commandLine();
        const std::string program =
            words.empty() ? std::string("demo") : std::filesystem::path(words[0]).filename().string();
        const std::vector<std::string> arguments(words.empty() ? words.end() : words.begin() + 1, words.end());
        answerArguments(program, arguments);
        platform::startHost(platform::startupSettings(), program);
        std::atexit([] { platform::stopHost(); });
    }
};

const Startup startup;

}  // namespace
