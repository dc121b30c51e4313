// Recordings of the display: every frame read back exactly, at the times the
// display showed it, whatever the frames' size; and a headless program's
// recording against the snapshots of the same frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/recording.h"
#include "platform/settings.h"
#include "platform/vga_timing.h"
#include "support/machine_fixture.h"
#include "support/recorded_frames.h"

namespace {

// A picture no two frames of a test share: every pixel a different colour,
// so a frame read back in the wrong place, or not exactly, shows.
std::vector<std::uint8_t> pattern(int width, int height, std::uint8_t seed)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7 + i / 961 + seed * 41);
    return rgb;
}

class RecordingFile : public MachineTest {};

TEST_F(RecordingFile, EveryFrameComesBackExactlyAtItsTime)
{
    // Frames 0..5 of the display, 14.268 ms apart; 1 and 4 repeat the frame before.
    const std::vector<std::uint8_t> frames[] = {pattern(320, 200, 1), pattern(320, 200, 1), pattern(320, 200, 2),
                                                pattern(320, 200, 3), pattern(320, 200, 3), pattern(320, 200, 4)};
    {
        platform::Recording recording("r.webp");
        for (std::uint64_t k = 0; k < 6; ++k) recording.add(frames[k], 320, 200, platform::frameStartNs(k + 10));
        EXPECT_TRUE(recording.finish());
        EXPECT_EQ(recording.files(), std::vector<std::string>{"r.webp"});
    }
    const platform::ReadRecording read = platform::readRecording("r.webp");
    ASSERT_EQ(read.width, 320);
    ASSERT_EQ(read.height, 200);
    // A repeated frame only makes the one before it last longer; the last
    // lasts one refresh. Times in whole milliseconds from the first frame.
    const struct {
        std::size_t frame;
        std::uint32_t startMs;
    } expected[] = {{0, 0}, {2, 29}, {3, 43}, {5, 71}};
    ASSERT_EQ(read.frames.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(read.frames[i].startMs, expected[i].startMs) << i;
        EXPECT_TRUE(read.frames[i].rgb == frames[expected[i].frame]) << i;
    }
    EXPECT_EQ(read.endMs, 86u);
}

TEST_F(RecordingFile, AFrameOfAnotherSizeGoesOnInTheNextFile)
{
    platform::Recording recording("show.webp");
    recording.add(pattern(320, 200, 1), 320, 200, 0);
    recording.add(pattern(320, 200, 2), 320, 200, platform::frameStartNs(1));
    recording.add(pattern(640, 400, 3), 640, 400, platform::frameStartNs(2));
    recording.add(pattern(640, 400, 4), 640, 400, platform::frameStartNs(3));
    recording.add(pattern(320, 200, 5), 320, 200, platform::frameStartNs(4));
    ASSERT_TRUE(recording.finish());
    ASSERT_EQ(recording.files(), (std::vector<std::string>{"show.webp", "show-2.webp", "show-3.webp"}));

    const struct {
        const char* file;
        int width, height;
        std::vector<std::uint8_t> first;
        std::size_t frames;
        std::uint32_t endMs;
    } expected[] = {
        {"show.webp", 320, 200, pattern(320, 200, 1), 2, 29},   // until the larger frame came
        {"show-2.webp", 640, 400, pattern(640, 400, 3), 2, 29},
        {"show-3.webp", 320, 200, pattern(320, 200, 5), 1, 0},  // one frame: a still picture
    };
    for (const auto& e : expected) {
        const platform::ReadRecording read = platform::readRecording(e.file);
        EXPECT_EQ(read.width, e.width) << e.file;
        EXPECT_EQ(read.height, e.height) << e.file;
        ASSERT_EQ(read.frames.size(), e.frames) << e.file;
        EXPECT_TRUE(read.frames[0].rgb == e.first) << e.file;
        EXPECT_EQ(read.endMs, e.endMs) << e.file;
    }
}

TEST_F(RecordingFile, AFileThatCannotBeWrittenIsReported)
{
    platform::Recording recording("no-such-folder/r.webp");
    recording.add(pattern(320, 200, 1), 320, 200, 0);
    EXPECT_FALSE(recording.finish());
    EXPECT_FALSE(std::filesystem::exists("no-such-folder/r.webp"));
    EXPECT_TRUE(platform::readRecording("no-such-folder/r.webp").frames.empty());
}

class HeadlessRecording : public MachineTest {};

// pcxshow turns four palette entries every frame and rolls its band: a
// recording from the start, read back, shows at each time what a snapshot
// at that time shows. The first frame is the display's first, at 0 ms.
TEST_F(HeadlessRecording, ShowsWhatTheSnapshotsOfTheSameFramesShow)
{
    const std::vector<std::uint64_t> times = timesBetweenFrames(400, 2900, 8);
    ASSERT_EQ(times.size(), 8u);
    const auto run = runProgram("pcxshow", DEMO_DATA_DIR,
                                {"DEMO_KEYS=3000:a", "DEMO_RECORD=" + (scratch / "show.webp").string(),
                                 "DEMO_SNAPSHOTS=" + snapshotsAt(times, scratch)});
    ASSERT_EQ(run.status, 'a') << run.output;
    EXPECT_NE(run.output.find("recording saved: " + (scratch / "show.webp").string()), std::string::npos) << run.output;

    const platform::ReadRecording recording = platform::readRecording((scratch / "show.webp").string());
    ASSERT_EQ(recording.width, 320);
    ASSERT_FALSE(recording.frames.empty());
    EXPECT_EQ(recording.frames[0].startMs, 0u);
    // The show ran about 3 s: some 210 refreshes, nearly every one a new picture.
    EXPECT_GT(recording.frames.size(), 150u);
    EXPECT_NEAR(recording.endMs, 3000, 30);
    EXPECT_EQ(timesUnlikeSnapshots(recording, times, scratch), std::vector<std::uint64_t>{});
}

TEST_F(HeadlessRecording, AnUnwritableRecordingStopsTheProgramBeforeItRuns)
{
    const auto run = runProgram("pcxshow", DEMO_DATA_DIR, {"DEMO_KEYS=100:a", "DEMO_RECORD=/nonexistent/r.webp"});
    EXPECT_EQ(run.status, platform::kUsageStatus) << run.output;
    EXPECT_NE(run.output.find("DEMO_RECORD: cannot write the recording '/nonexistent/r.webp'"), std::string::npos)
        << run.output;
}

}  // namespace
