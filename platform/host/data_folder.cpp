#include "platform/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

bool isFolder(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// XDG_DATA_DIRS, or freedesktop.org's default for it when unset or empty.
std::optional<std::filesystem::path> fromDataDirs(const EnvironmentReader& env)
{
    const char* value = env("XDG_DATA_DIRS");
    const std::string_view dirs = value != nullptr && *value != '\0' ? value : "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path base(dirs.substr(start, end - start));
        if (base.is_absolute() && isFolder(base / "kavdemos")) return base / "kavdemos";
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> dataFolder(const Settings& settings, const std::filesystem::path& executable,
                                                const EnvironmentReader& env)
{
    if (!settings.dataDir.empty()) return std::filesystem::path(settings.dataDir);
    const std::filesystem::path prefix = executable.parent_path().parent_path();
    if (isFolder(prefix / "share" / "kavdemos")) return prefix / "share" / "kavdemos";
    std::error_code error;
    if (std::filesystem::exists(prefix / "CMakeCache.txt", error)) return std::nullopt;
    return fromDataDirs(env);
}

void enterDataFolder(const Settings& settings)
{
#ifndef __EMSCRIPTEN__
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
    if (error) return;
    const auto folder = dataFolder(settings, executable, [](const char* name) { return std::getenv(name); });
    if (folder && ::chdir(folder->c_str()) != 0) {
        std::fprintf(stderr, "cannot enter the data folder %s: %s\n", folder->c_str(), std::strerror(errno));
        std::exit(66);
    }
#else
    (void)settings;
#endif
}

}  // namespace platform
