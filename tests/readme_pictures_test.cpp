// The README's pictures are what the build makes: scripts/screenshots.sh,
// run into a folder of its own, gives the same pictures as docs/ holds, pixel
// for pixel, and the same recordings, frame for frame at the same times.
// When it fails, run scripts/screenshots.sh and look at the new pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/png.h"
#include "platform/recording.h"
#include "support/machine_fixture.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> pictures(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png" || entry.path().extension() == ".webp")
            names.insert(entry.path().filename().string());
    return names;
}

// Empty when the two pictures show the same; otherwise how they differ.
std::string differenceOfStills(const fs::path& committed, const fs::path& made)
{
    const platform::RgbPicture a = platform::readPng(committed.string());
    const platform::RgbPicture b = platform::readPng(made.string());
    if (a.rgb.empty()) return "cannot be read as a PNG";
    if (a.width != b.width || a.height != b.height)
        return std::to_string(a.width) + "x" + std::to_string(a.height) + ", the build makes " +
               std::to_string(b.width) + "x" + std::to_string(b.height);
    return a.rgb == b.rgb ? "" : "other pixels";
}

std::string differenceOfRecordings(const fs::path& committed, const fs::path& made)
{
    const platform::ReadRecording a = platform::readRecording(committed.string());
    const platform::ReadRecording b = platform::readRecording(made.string());
    if (a.frames.empty()) return "cannot be read as an animated WebP";
    if (a.width != b.width || a.height != b.height) return "another size";
    if (a.frames.size() != b.frames.size())
        return std::to_string(a.frames.size()) + " frames, the build makes " + std::to_string(b.frames.size());
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        if (a.frames[i].startMs != b.frames[i].startMs) return "frame " + std::to_string(i) + " at another time";
        if (a.frames[i].rgb != b.frames[i].rgb) return "frame " + std::to_string(i) + " shows other pixels";
    }
    return a.endMs == b.endMs ? "" : "another length";
}

TEST(ReadmePictures, DocsHoldWhatTheBuildMakes)
{
    const ScratchDir out(currentTestLabel());
    const fs::path docs = fs::path(DEMO_SOURCE_DIR) / "docs";
    const auto run = runCommand(std::string("'") + DEMO_SOURCE_DIR + "/scripts/screenshots.sh' '" + out.path().string() +
                                "' '" + DEMO_BUILD_DIR + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::set<std::string> made = pictures(out.path());
    EXPECT_EQ(pictures(docs), made) << "docs/ and what scripts/screenshots.sh makes name other pictures";
    ASSERT_GE(made.size(), 10u) << run.output;
    for (const std::string& name : made) {
        if (!fs::exists(docs / name)) continue;
        const std::string difference = name.ends_with(".webp") ? differenceOfRecordings(docs / name, out / name)
                                                               : differenceOfStills(docs / name, out / name);
        EXPECT_EQ(difference, "") << "docs/" << name << " is not what the build makes; run scripts/screenshots.sh";
    }
}

}  // namespace
