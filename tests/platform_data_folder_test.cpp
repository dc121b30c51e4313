// Where a program finds its data: the user's own folder, its install's share
// folder, nothing for a build tree (the folder it was started in), the
// XDG data folders; and relative paths of the settings taken from the folder
// the user started in.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/data_folder.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

platform::EnvironmentReader environment(const std::map<std::string, std::string>& values)
{
    return [values](const char* name) -> const char* {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(DataFolder, TheUsersOwnThenTheInstallsThenNoneForABuildTreeThenXdg)
{
    const ScratchDir root(currentTestLabel());
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/kavdemos");
    fs::create_directories(root / "build/bin");
    std::FILE* cache = std::fopen((root / "build/CMakeCache.txt").c_str(), "w");
    ASSERT_NE(cache, nullptr);
    std::fclose(cache);
    fs::create_directories(root / "copied/bin");
    fs::create_directories(root / "xdg/kavdemos");
    fs::create_directories(root / "mine");
    const std::string xdg = "relative/dir:" + (root / "nothing").string() + ":" + (root / "xdg").string();

    platform::Settings own;
    own.dataDir = (root / "mine").string();
    platform::Settings none;
    struct Case {
        const char* what;
        const platform::Settings& settings;
        fs::path executable;
        std::string dataDirs;
        std::optional<fs::path> folder;
    } cases[] = {
        {"DEMO_DATA over the install", own, root / "usr/bin/intro", "", root / "mine"},
        {"the install's share folder", none, root / "usr/bin/intro", xdg, root / "usr/share/kavdemos"},
        {"a build tree keeps its folder", none, root / "build/bin/intro", xdg, std::nullopt},
        {"binaries without their share folder: XDG_DATA_DIRS", none, root / "copied/bin/intro", xdg,
         root / "xdg/kavdemos"},
        {"no kavdemos folder anywhere", none, root / "copied/bin/intro", (root / "nothing").string(), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto env = environment({{"XDG_DATA_DIRS", c.dataDirs}});
        EXPECT_EQ(platform::dataFolder(c.settings, c.executable, env), c.folder) << c.what;
    }
}

TEST(DataFolder, RelativePathsAreTakenFromTheFolderTheUserStartedIn)
{
    const ScratchDir start(currentTestLabel());
    fs::create_directories(start / "shots");
    const auto settings = platform::readSettings(environment({{"KAVDEMO_START_DIR", start.path().string()},
                                                              {"DEMO_SNAPSHOT", "end.png"},
                                                              {"DEMO_SNAPSHOTS", "100:a/../b.png 200:/tmp/c.png"},
                                                              {"DEMO_SCREENSHOTS", "shots"},
                                                              {"DEMO_RECORD", "show.webp"},
                                                              {"DEMO_DATA", "."}}));
    EXPECT_EQ(settings.snapshot, (start / "end.png").string());
    EXPECT_EQ(settings.snapshots[0].path, (start / "b.png").string());
    EXPECT_EQ(settings.snapshots[1].path, "/tmp/c.png");
    EXPECT_EQ(settings.screenshotDir, (start / "shots").string());
    EXPECT_EQ(settings.recordingDir, start.path().string());  // unset: where the user started
    EXPECT_EQ(settings.record, (start / "show.webp").string());
    EXPECT_EQ(settings.dataDir, start.path().string());
    EXPECT_THROW(platform::readSettings(environment({{"KAVDEMO_START_DIR", start.path().string()},
                                                     {"DEMO_DATA", "missing"}})),
                 platform::SettingError);
}

}  // namespace
