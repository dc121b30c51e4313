// One machine for the whole show, headless: what a program leaves (the mode,
// the picture, the palette, the keys typed ahead) is what the next finds; a
// program killed with its keyboard driver in leaves the keyboard for the
// runner to reset; the runner's echo, pause and prompt are on the text
// screen; and the suite's own KAVDEMO.BAT played end to end with one key
// script, each program on what the one before left, ending on brawl's
// timing line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/recording.h"
#include "support/machine_fixture.h"
#include "support/recorded_frames.h"
#include "support/snapshot.h"
#include "tools/show_picture.h"

namespace {

class KavdemoShow : public ::testing::Test {
protected:
    ScratchDir scratch{currentTestLabel()};

    std::string batch(const std::string& text) const
    {
        std::ofstream(scratch / "SHOW.BAT", std::ios::binary) << text;
        return (scratch / "SHOW.BAT").string();
    }
    std::filesystem::path png(const std::string& name) const { return scratch / (name + ".png"); }
};

std::uint8_t level(std::uint8_t six) { return static_cast<std::uint8_t>(six << 2 | six >> 4); }

// showpaint's picture seen through its palette.
std::vector<std::uint8_t> paintedPicture()
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            for (const std::uint8_t six : showColour(showPixel(x, y))) rgb.push_back(level(six));
    return rgb;
}

TEST_F(KavdemoShow, TheNextProgramFindsTheModeThePictureThePaletteAndTheKeysTypedAhead)
{
    // h and i are typed while showpaint runs (it reads no keys); showlook
    // starts at about 500 ms and is on the screen at 650.
    const std::vector<std::string> settings = {"DEMO_KEYS=100:h 200:i", "DEMO_SNAPSHOTS=650:" + png("look").string()};
    const auto show = runProgram("kavdemo", scratch.path(), settings, {batch("@echo off\r\nshowpaint\r\nshowlook\r\n")});
    ASSERT_EQ(show.status, 0) << show.output;
    // Its clock counts from its own start, not the machine's.
    EXPECT_EQ(show.output, "mode 13h, picture kept, clock 0\nkeys 'hi'\n");
    // Below the line showlook printed into it, in the BIOS's 8x8 face.
    const std::vector<std::uint8_t> look = readSnapshot(png("look")), painted = paintedPicture();
    ASSERT_EQ(look.size(), painted.size());
    EXPECT_TRUE(std::equal(look.begin() + 8 * 960, look.end(), painted.begin() + 8 * 960))
        << "the picture through showpaint's palette";
    EXPECT_FALSE(std::equal(look.begin(), look.begin() + 8 * 960, painted.begin())) << "the line printed";

    // On its own, the same program starts on a machine of its own.
    const auto alone = runProgram("showlook", scratch.path(), {"DEMO_KEYS=100:h"});
    EXPECT_EQ(alone.output, "mode 03h, picture not kept, clock 0\nkeys 'h'\n");
}

TEST_F(KavdemoShow, MemoryAProgramLeavesIsFreeAgainForTheNextHoweverOftenTheShowLoops)
{
    const auto show = runProgram("kavdemo", scratch.path(), {},
                                 {batch("@echo off\r\n:again\r\nmemprobe\r\nif not errorlevel 1 goto again\r\n")});
    EXPECT_EQ(show.status, 0) << show.output;
    EXPECT_EQ(show.output, "run 1 had 573440 bytes\nrun 100 had 573440 bytes\n");
}

// However a program ends with its keyboard driver in, killed or by its own
// exit, the runner resets the keyboard for the next.
TEST_F(KavdemoShow, AProgramThatLeavesItsKeyboardDriverInHasTheKeyboardResetForTheNext)
{
    for (const char* program : {"showcrash", "showleave"}) {
        SCOPED_TRACE(program);
        // The keys are typed while showlook runs: it reads them through the
        // BIOS, which understands only the keyboard the runner has put back.
        const auto show = runProgram("kavdemo", scratch.path(), {"DEMO_KEYS=100:o 150:k"},
                                     {batch("@echo off\r\n" + std::string(program) + "\r\nshowlook\r\n")});
        EXPECT_EQ(show.status, 0) << show.output;
        EXPECT_NE(show.output.find("kavdemo: " + std::string(program) + " left the keyboard as its driver set it; "
                                   "reset to scan-code set 2 with translation\n"),
                  std::string::npos)
            << show.output;
        EXPECT_NE(show.output.find("keys 'ok'\n"), std::string::npos) << show.output;
    }
}

TEST_F(KavdemoShow, EchoAndPauseAreOnTheTextScreenAndThePromptEndsIt)
{
    const auto show = runProgram("kavdemo", scratch.path(),
                                 {"DEMO_KEYS=500:x", "DEMO_SNAPSHOTS=300:" + png("paused").string(),
                                  "DEMO_SNAPSHOT=" + png("end").string()},
                                 {batch("@echo off\r\necho one\r\npause\r\necho two\r\n")});
    ASSERT_EQ(show.status, 0) << show.output;
    EXPECT_EQ(show.output, "one\nPress any key to continue . . .\ntwo\n");
    EXPECT_TRUE(screenText(readTextScreen(png("paused"))).starts_with("one\nPress any key to continue . . .\n\n"))
        << "waiting for the key at 500 ms";
    EXPECT_TRUE(screenText(readTextScreen(png("end"))).starts_with("one\nPress any key to continue . . .\ntwo\n\nC:\\KAVDEMO>\n"));
}

// ---- The suite's own show --------------------------------------------------------

// One key script for KAVDEMO.BAT, in show time: Space ends pcxshow (32: on to
// intro); intro's character walks out of the play area; fieldwalk's walks to
// the cave (exit 2: the rotating views, pcxshow again, then brawl); the
// rotating views turn and end with Esc; B ends the second pcxshow.
struct Hold {
    const char* key;
    int ms;
};
std::string walk(int from, const std::vector<Hold>& holds)
{
    std::string keys;
    for (const Hold& h : holds) {
        keys += std::to_string(from) + ":+" + h.key + " " + std::to_string(from + h.ms) + ":-" + h.key + " ";
        from += h.ms + 20;
    }
    return keys;
}
const std::string kShowKeys =
    "2000:space " + walk(2110, {{"right", 600}, {"up", 400}}) +
    walk(4712, {{"down", 700}, {"left", 680}, {"up", 1180}, {"right", 580},
                {"kp8", 60}, {"kp6", 1400}, {"kp8", 680}, {"kp6", 480}, {"kp8", 2000}}) +
    walk(13000, {{"kp5", 600}, {"kp4", 600}}) + "14500:esc " + walk(15000, {{"kp5", 600}, {"kp6", 600}}) +
    "16500:esc 18500:b";

// The moments the test looks at, in show time (ms). The programs start at:
// pcxshow 0, intro 2010, fieldwalk 4412, tileroll 12356, tilespin 14557,
// pcxshow 16543, brawl 18504.
struct Moment {
    int ms;
    const char* name;
};
constexpr Moment kMoments[] = {
    {1900, "pcxshow"},      {2100, "intro"},   {4500, "fieldwalk"}, {13500, "tileroll"},
    {18503, "pcxshow-end"}, {18700, "brawl"},
};
// brawl's first picture goes up before its palette does, so for a moment it
// shows through pcxshow's: one of these moments catches it.
constexpr int kBrawlFirstMs = 18505, kBrawlLookEveryMs = 5, kBrawlLooks = 20;

bool isBlack(const std::vector<std::uint8_t>& rgb)
{
    return std::ranges::all_of(rgb, [](std::uint8_t v) { return v == 0; });
}

using Colour = std::array<std::uint8_t, 3>;
Colour colourAt(const std::vector<std::uint8_t>& rgb, std::size_t pixel)
{
    return {rgb[3 * pixel], rgb[3 * pixel + 1], rgb[3 * pixel + 2]};
}

// Whether `shot`'s top 140 rows (the battle picture) show `brawl`'s pixels
// through other colours, those of `before` (the screen brawl started on),
// where `before` itself showed something else: three quarters of the
// pixels differ from `before`'s, in a colour `before` has, the colour that
// most of the pixels of their colour in `brawl` show in `shot`.
bool brawlThroughColoursOf(const std::vector<std::uint8_t>& shot, const std::vector<std::uint8_t>& brawl,
                           const std::vector<std::uint8_t>& before)
{
    constexpr std::size_t kPixels = 320 * 140;
    std::set<Colour> beforeColours;
    for (std::size_t p = 0; p < 320 * 200; ++p) beforeColours.insert(colourAt(before, p));
    std::map<Colour, std::map<Colour, std::size_t>> seenAs;
    for (std::size_t p = 0; p < kPixels; ++p) ++seenAs[colourAt(brawl, p)][colourAt(shot, p)];
    std::size_t through = 0;
    for (std::size_t p = 0; p < kPixels; ++p) {
        const auto& counts = seenAs[colourAt(brawl, p)];
        const Colour mostly = std::ranges::max_element(counts, {}, [](const auto& c) { return c.second; })->first;
        const Colour seen = colourAt(shot, p);
        if (seen == mostly && seen != colourAt(before, p) && beforeColours.contains(seen)) ++through;
    }
    return through >= kPixels * 3 / 4;
}

TEST_F(KavdemoShow, TheSuitesOwnFilePlaysEveryProgramOnWhatTheOneBeforeLeft)
{
    std::string shots = "DEMO_SNAPSHOTS=";
    for (const Moment& m : kMoments) shots += std::to_string(m.ms) + ":" + png(m.name).string() + " ";
    for (int n = 0; n < kBrawlLooks; ++n)
        shots += std::to_string(kBrawlFirstMs + n * kBrawlLookEveryMs) + ":" + png("brawl" + std::to_string(n)).string() + " ";
    const auto run = runProgram("kavdemo", scratch.path(),
                                {"DEMO_KEYS=" + kShowKeys, shots, "DEMO_SNAPSHOT=" + png("end").string(),
                                 "DEMO_TIMEOUT=200000"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.output.starts_with("KAV DEMO\nThe battle time was: ")) << run.output;

    std::map<std::string, std::vector<std::uint8_t>> shot;
    for (const Moment& m : kMoments) {
        shot[m.name] = readSnapshot(png(m.name));
        ASSERT_EQ(shot[m.name].size(), 320u * 200 * 3) << m.name;
    }
    // intro and fieldwalk never set the graphics mode: they are seen only
    // because pcxshow set it and each left it to the next.
    for (const char* name : {"pcxshow", "intro", "fieldwalk"}) EXPECT_FALSE(isBlack(shot[name])) << name;
    // fieldwalk's exit 2 chose the cave: tileroll's turning floor, black
    // about it, where the gate would have gone straight to the battle.
    const auto& tileroll = shot["tileroll"];
    EXPECT_FALSE(isBlack(tileroll));
    bool cornerBlack = true;
    for (std::size_t y = 0; y < 40; ++y)
        for (std::size_t x = 0; x < 60; ++x) cornerBlack = cornerBlack && colourAt(tileroll, y * 320 + x) == Colour{};
    EXPECT_TRUE(cornerBlack) << "tileroll's view about its trapezoid";
    // brawl draws its picture into the mode pcxshow left, first through pcxshow's colours.
    bool throughPcxshow = false;
    for (int n = 0; n < kBrawlLooks && !throughPcxshow; ++n)
        throughPcxshow = brawlThroughColoursOf(readSnapshot(png("brawl" + std::to_string(n))), shot["brawl"],
                                                shot["pcxshow-end"]);
    EXPECT_TRUE(throughPcxshow) << "brawl's first picture through pcxshow's palette";
    // brawl ends the show in text mode, its timing line on the screen, the
    // prompt below it.
    const std::vector<std::string> end = readTextScreen(png("end"));
    ASSERT_EQ(end.size(), 25u) << "the end in text mode";
    const std::string timing = run.output.substr(run.output.find("The battle time was: "));
    EXPECT_TRUE(screenText(end).starts_with(timing + "\nC:\\KAVDEMO>\n")) << screenText(end);
}

// The show's one recording, headless: the runner's frames and those of the
// programs it hands the machine to, at the machine's frame times. Two
// pcxshows one after the other (its colours turn every frame), read back,
// show at each time what a snapshot at that time shows, in one file.
TEST_F(KavdemoShow, OneRecordingOfTheWholeShowShowsWhatItsSnapshotsShow)
{
    // About every 100 ms through both: the second starts some 1550 ms in.
    const std::vector<std::uint64_t> times = timesBetweenFrames(300, 2950, 28);
    ASSERT_EQ(times.size(), 28u);
    const std::filesystem::path file = scratch / "show.webp";
    const auto show = runProgram(
        "kavdemo", scratch.path(),
        {"DEMO_KEYS=1500:a 3000:b", "DEMO_RECORD=" + file.string(), "DEMO_SNAPSHOTS=" + snapshotsAt(times, scratch.path())},
        {batch("@echo off\r\npcxshow\r\npcxshow\r\n")});
    ASSERT_EQ(show.status, 0) << show.output;
    EXPECT_NE(show.output.find("recording saved: " + file.string() + "\n"), std::string::npos) << show.output;
    EXPECT_FALSE(std::filesystem::exists(scratch / "show-2.webp")) << "the show went on into a second file";
    const platform::ReadRecording recording = platform::readRecording(file.string());
    ASSERT_EQ(recording.width, 320);
    ASSERT_FALSE(recording.frames.empty());
    EXPECT_EQ(recording.frames[0].startMs, 0u);
    // Some 3 s of show, nearly every refresh a new picture, from both programs.
    EXPECT_GT(recording.frames.size(), 150u);
    EXPECT_NEAR(recording.endMs, 3000, 60);
    EXPECT_EQ(timesUnlikeSnapshots(recording, times, scratch.path()), std::vector<std::uint64_t>{});
}

}  // namespace
