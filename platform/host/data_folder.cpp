#include "platform/data_folder.h"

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

// XDG_DATA_DIRS, or the base directory specification's default when unset or empty.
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

std::optional<std::filesystem::path> dataFolder(const EnvironmentReader& env,
                                                const std::filesystem::path& executable)
{
    if (const char* own = env("DEMO_DATA"); own != nullptr) {
        const std::filesystem::path folder = std::filesystem::absolute(startFolder(env) / own);
        if (!isFolder(folder))
            throw SettingError("DEMO_DATA: '" + std::string(own) + "' is not a folder");
        return folder.lexically_normal();
    }
    const std::filesystem::path prefix = executable.parent_path().parent_path();
    if (isFolder(prefix / "share" / "kavdemos")) return prefix / "share" / "kavdemos";
    std::error_code error;
    if (std::filesystem::exists(prefix / "CMakeCache.txt", error)) return std::nullopt;
    return fromDataDirs(env);
}

std::filesystem::path startFolder(const EnvironmentReader& env)
{
    if (const char* dir = env("KAVDEMO_START_DIR"); dir != nullptr && *dir == '/') return dir;
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::filesystem::path("/") : here;
}

}  // namespace platform
