// brawl's frame: what initialize checks before it touches anything, what it
// leaves on the display and in the buffers, closeSystem, the hop table and
// the timing line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "brawl.h"
#include "demobase/keyboard.h"
#include "demobase/palette.h"
#include "demobase/video.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/battle_files.h"
#include "support/machine_fixture.h"
#include "support/strict_pcx.h"

namespace {

class BrawlTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        copyBattleFiles(scratch);
    }

    static strict_pcx::DecodedPcx picture()
    {
        std::ifstream in("battle.pcx", std::ios::binary);
        return strict_pcx::decodePcx({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
};

// Every damaged file, and memory that cannot be had, is reported before the
// display and the keyboard change.
TEST_F(BrawlTest, BadDataEndsBeforeTheDisplayOrKeyboardChange)
{
    const struct {
        const char* file;
        long keep;  // bytes kept, -1: removed
        const char* message;
    } cases[] = {
        {"HANGUL.FNT", -1, "HANGUL.FNT: missing \\(the program needs 5504 bytes\\)"},
        {"ENGLISH.FNT", 100, "ENGLISH.FNT: 100 bytes, the program needs 768"},
        {"ccspr0.kav", -1, "ccspr0.kav: cannot open"},
        {"ccspr20.kav", 4, "ccspr20.kav: "},
        {"ccspr32.kav", 100, "ccspr32.kav: file ends after 94 of [0-9]+ image bytes"},
        {"battle.pcx", -1, "battle.pcx: missing \\(the program needs 897 bytes\\)"},
        {"battle.pcx", 896, "battle.pcx: 896 bytes, the program needs 897"},
    };
    for (const auto& c : cases) {
        copyBattleFiles(scratch);
        if (c.keep < 0) std::filesystem::remove(scratch / c.file);
        else std::filesystem::resize_file(scratch / c.file, static_cast<std::uintmax_t>(c.keep));
        EXPECT_EXIT((reportMachineAtExit(), initialize()), ::testing::ExitedWithCode(1),
                    std::string(c.message) + ".*\\[left: " + kUntouched + "\\]")
            << c.file << " kept " << c.keep;
    }
}

TEST_F(BrawlTest, NoMemoryEndsBeforeTheDisplayOrKeyboardChange)
{
    std::uint32_t sprites = 0;
    for (int n = 0; n < kSpriteCount; ++n)
        sprites += static_cast<std::uint32_t>(std::filesystem::file_size(scratch / ("ccspr" + std::to_string(n) + ".kav")) - 6);
    const std::uint32_t fonts = 5504 + 768;
    const struct {
        std::uint32_t free;
        const char* message;
    } cases[] = {
        {1000, "brawl: not enough memory for the 5504-byte Hangul font"},
        {5504 + 100, "brawl: not enough memory for the 768-byte Latin font"},
        {fonts + 100, "ccspr0.kav: not enough memory"},
        {fonts + sprites + kFieldBytes + 10, "brawl: not enough memory for the 44800-byte frame buffer"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT((reportMachineAtExit(), platform::setFreeMemory(c.free), initialize()),
                    ::testing::ExitedWithCode(1), std::string(c.message) + ".*\\[left: " + kUntouched + "\\]")
            << c.free;
    }
}

// The files may carry their names in any case, as on DOS.
TEST_F(BrawlTest, FontsAreFoundWhateverTheCaseOfTheirNames)
{
    std::filesystem::rename(scratch / "HANGUL.FNT", scratch / "hangul.fnt");
    std::filesystem::rename(scratch / "ENGLISH.FNT", scratch / "English.Fnt");
    initialize();
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Graphics);
    closeSystem();
}

// Started from text mode, brawl sets the graphics mode itself; the picture,
// its palette and the four labels on their boxes are on the display, the
// field is in both buffers, and entries 1..8 are dim grey.
TEST_F(BrawlTest, InitializeShowsThePictureWithItsLabels)
{
    const auto expected = picture();
    initialize();
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Graphics);
    EXPECT_EQ(platform::state().keyboard.scanSet, 3);
    const auto vga = dos::videoMemory();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const auto at = static_cast<std::size_t>(y * 320 + x);
            const int label = y >= 144 && y < 192 && (y - 144) % 12 >= 2 && (y - 144) % 12 <= 9 && x >= 272 && x < 314
                                  ? (y - 144) / 12 + 1
                                  : 0;
            if (label == 0) ASSERT_EQ(vga[at], expected.pixels[at]) << x << "," << y;
            else ASSERT_TRUE(vga[at] == label || vga[at] == 15) << x << "," << y << ": label " << label;
        }
    for (int f = 1; f <= 4; ++f)
        EXPECT_GT(std::count(vga.begin() + (144 + 12 * (f - 1)) * 320, vga.begin() + (156 + 12 * (f - 1)) * 320, f),
                  30)
            << "the text of label " << f;
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), vga.begin()));
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), vga.begin()));
    EXPECT_EQ(buffer.size(), 44800u);
    EXPECT_EQ(screen.size(), 44800u);
    EXPECT_EQ(_tx, 0);
    EXPECT_EQ(_ty, 0);
    EXPECT_EQ(_bx, 319);
    EXPECT_EQ(_by, 139);
    for (std::size_t j = 0; j < 768; ++j) {
        const std::size_t entry = j / 3;
        const auto& rgb = expected.palette[entry];
        const int file = (j % 3 == 0 ? rgb.r : j % 3 == 1 ? rgb.g : rgb.b) >> 2;
        EXPECT_EQ(_palette[j], file) << j;
        EXPECT_EQ(platform::dac()[j], entry >= 1 && entry <= 8 ? 30 : file) << "DAC byte " << j;
    }
    closeSystem();
}

// The driver is in before the checks: a key pressed while they run, the
// display not yet changed, goes to the driver's tables, never to the BIOS
// (whose buffer a later pause would read).
TEST_F(BrawlTest, KeysDuringTheChecksReachOnlyTheDriver)
{
    bool pressed = false;
    const std::uint64_t start = platform::nowNs();
    for (std::uint64_t t = start; t < start + 30 * platform::kNsPerMs; t += platform::kNsPerMs / 4)
        platform::at(t, [&pressed] {
            // The first moment the driver is in and the keyboard not busy with its commands.
            if (pressed || !newKBDIntInstalled() || !platform::state().interrupts.enabled) return;
            ASSERT_EQ(platform::state().vga.mode, platform::VideoMode::Text) << "the checks are over";
            platform::pressKey(platform::PcKey::Space);
            pressed = true;
        });
    initialize();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(_KBHIT, kKeySpace);
    EXPECT_EQ(dos::kbhit(), 0);
    closeSystem();
    EXPECT_EQ(dos::kbhit(), 0);
}

TEST_F(BrawlTest, CloseSystemReleasesEverythingAndRestoresTextAndKeyboard)
{
    platform::setFreeMemory(300000);
    initialize();
    closeSystem();
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Text);
    EXPECT_EQ(platform::state().keyboard.scanSet, 2);
    EXPECT_EQ(platform::state().memory.freeMemory, 300000u - 5504 - 768) << "only the fonts stay allocated";
    EXPECT_TRUE(buffer.empty());
    EXPECT_TRUE(screen.empty());
    EXPECT_TRUE(std::all_of(sprdata.begin(), sprdata.end(), [](const SPRTYPE& s) { return s.img.empty(); }));
}

// Each row starts at (290 - 10r, 70 + 20r) and hops 4 pixels left a frame,
// 0, 4, 7, 9, 10, 8, 5, 0 pixels up.
TEST(BrawlAction, EveryHopHasTheSameShape)
{
    const int lift[kHopFrames] = {0, 4, 7, 9, 10, 8, 5, 0};
    for (int r = 0; r < kFighters; ++r)
        for (int k = 0; k < kHopFrames; ++k) {
            const auto& frame = action[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
            EXPECT_EQ(frame[0], 290 - 10 * r - 4 * k) << r << "," << k;
            EXPECT_EQ(frame[1], 70 + 20 * r - lift[k]) << r << "," << k;
            EXPECT_EQ(frame[2], 0) << r << "," << k;
        }
}

TEST(BrawlTiming, TicksAreSecondsAt18Point2)
{
    const struct {
        long start, end;
        const char* line;
    } cases[] = {
        {0, 1800, "The battle time was: 98.901099\n"},
        {5, 5, "The battle time was: 0.000000\n"},
        {100, 282, "The battle time was: 10.000000\n"},
    };
    for (const auto& c : cases) {
        char line[64];
        std::snprintf(line, sizeof line, kTimingLine, battleSeconds(c.start, c.end));
        EXPECT_STREQ(line, c.line);
    }
}

}  // namespace
