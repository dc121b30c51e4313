// What runs before a program's main and after it ends, as a DOS program's
// start-up code did: read the settings, boot the machine on its host, and
// at exit take the last snapshot and put the keyboard back.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/host.h"

namespace {

std::string programName()
{
    std::ifstream cmdline("/proc/self/cmdline");
    std::string argv0;
    std::getline(cmdline, argv0, '\0');
    return std::filesystem::path(argv0).filename().string();
}

struct Startup {
    Startup()
    {
        platform::Settings settings;
        try {
            settings = platform::readSettings([](const char* name) { return std::getenv(name); });
        } catch (const platform::SettingError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            std::exit(2);
        }
        platform::startHost(settings, programName());
        std::atexit([] { platform::stopHost(); });
    }
};

const Startup startup;

}  // namespace
