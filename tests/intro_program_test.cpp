// intro as a program: the movement rules, the talk test before the
// movement test, the play area, start-up from either display mode with the
// generator seeded from the clock, the checks on bad data, the closing fade,
// and the built program run headless with key scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "demobase/palette.h"
#include "demobase/text.h"
#include "demobase/world.h"
#include "platform/vga_timing.h"
#include "script.h"
#include "support/intro_scene.h"
#include "support/snapshot.h"

namespace {

using namespace intro_scene;

constexpr std::uint64_t kMs = platform::kNsPerMs;

class PlayerControl : public IntroScene {
protected:
    void SetUp() override
    {
        IntroScene::SetUp();
        openField();
    }
    static void hold(std::initializer_list<std::uint8_t> keys)
    {
        for (auto& k : _KS) k = 0;
        for (std::uint8_t k : keys) _KS[k] = 1;
    }
};

TEST_F(PlayerControl, KeysTurnTheCharacterThenScrollWalkOrStand)
{
    const struct {
        const char* what;
        std::vector<std::uint8_t> keys;
        std::int16_t xo, yo;
        std::uint16_t btx, bty;
        std::int16_t sprnum;  // afterwards
        std::int16_t xoAfter, yoAfter;
        std::uint16_t btxAfter, btyAfter;
        bool stepped;
    } cases[] = {
        {"left before right", {kKeyPad6, kKeyPad4}, 17, 10, 8, 5, 6, 17, 10, 7, 5, true},
        {"right", {kKeyPad6}, 17, 10, 8, 5, 9, 17, 10, 9, 5, true},
        {"up", {kKeyPad8}, 17, 10, 8, 5, 3, 17, 10, 8, 4, true},
        {"down", {kKeyPad2}, 17, 10, 8, 5, 0, 17, 10, 8, 6, true},
        {"cursor left", {kKeyLeft}, 17, 10, 8, 5, 6, 17, 10, 7, 5, true},
        {"cursor right", {kKeyRight}, 17, 10, 8, 5, 9, 17, 10, 9, 5, true},
        {"cursor up", {kKeyUp}, 17, 10, 8, 5, 3, 17, 10, 8, 4, true},
        {"cursor down", {kKeyDown}, 17, 10, 8, 5, 0, 17, 10, 8, 6, true},
        {"up before down", {kKeyDown, kKeyUp}, 17, 10, 8, 5, 3, 17, 10, 8, 4, true},
        {"scroll left at view column 4", {kKeyPad4}, 17, 10, 4, 5, 6, 16, 10, 4, 5, true},
        {"walk left at xo 0", {kKeyPad4}, 0, 10, 4, 5, 6, 0, 10, 3, 5, true},
        {"stand at view column 1", {kKeyPad4}, 0, 10, 1, 5, 6, 0, 10, 1, 5, false},
        {"scroll right at view column 11", {kKeyPad6}, 33, 10, 11, 5, 9, 34, 10, 11, 5, true},
        {"walk right at xo 34", {kKeyPad6}, 34, 10, 11, 5, 9, 34, 10, 12, 5, true},
        {"scroll up at view row 3", {kKeyPad8}, 17, 5, 8, 3, 3, 17, 4, 8, 3, true},
        {"walk up at yo 0", {kKeyPad8}, 17, 0, 8, 3, 3, 17, 0, 8, 2, true},
        {"scroll down at view row 6", {kKeyPad2}, 17, 39, 8, 6, 0, 17, 40, 8, 6, true},
        {"walk down at yo 40", {kKeyPad2}, 17, 40, 8, 6, 0, 17, 40, 8, 7, true},
        {"stand at view row 9", {kKeyPad2}, 17, 30, 8, 9, 0, 17, 30, 8, 9, false},
        {"no key", {}, 17, 10, 8, 5, 9, 17, 10, 8, 5, false},
    };
    for (const auto& k : cases) {
        xo = k.xo;
        yo = k.yo;
        placeUser(k.btx, k.bty, 9);
        chardata[0].substatue = 0;
        hold({});
        for (std::uint8_t key : k.keys) _KS[key] = 1;
        handleMovement();
        const CHARTYPE& c = chardata[0];
        EXPECT_EQ(c.sprnum, k.sprnum) << k.what;
        EXPECT_EQ(xo, k.xoAfter) << k.what;
        EXPECT_EQ(yo, k.yoAfter) << k.what;
        EXPECT_EQ(c.btx, k.btxAfter) << k.what;
        EXPECT_EQ(c.bty, k.btyAfter) << k.what;
        EXPECT_EQ(c.substatue, k.stepped ? 1 : 0) << k.what;
    }
}

TEST_F(PlayerControl, AWallOrAWandererTurnsTheCharacterWithOneStandingFrame)
{
    xo = 17;
    yo = 10;
    placeWanderer(3, 25, 16, kUp, 5, 0);  // below map tile (25, 15), never moving
    block(26, 15);
    for (std::uint8_t key : {kKeyPad6, kKeyPad2}) {
        placeUser(8, 5, 6);
        chardata[0].atx = 7;
        hold({key});
        const std::uint64_t start = platform::nowNs();
        handleMovement();
        EXPECT_LT(platform::nowNs() - start, platform::frameStartNs(1)) << "a standing frame waits for no retrace";
        EXPECT_EQ(chardata[0].sprnum, key == kKeyPad6 ? 9 : 0);
        EXPECT_EQ(chardata[0].btx, 8);
        EXPECT_EQ(chardata[0].bty, 5);
        EXPECT_EQ(chardata[0].atx, 8) << "standing, it takes only its own tile";
        EXPECT_EQ(chardata[0].substatue, 0);
    }
}

TEST_F(PlayerControl, ThePlayAreaIsColumnsOneTo48AndRowsThreeTo48)
{
    const struct {
        std::int16_t xo, yo;
        std::uint16_t btx, bty;
        bool inside;
    } cases[] = {{0, 0, 0, 5, false}, {0, 0, 1, 5, true},   {34, 0, 14, 5, true}, {34, 0, 15, 5, false},
                 {0, 0, 5, 2, false}, {0, 0, 5, 3, true},   {0, 40, 5, 8, true},  {0, 40, 5, 9, false}};
    for (const auto& k : cases) {
        xo = k.xo;
        yo = k.yo;
        placeUser(k.btx, k.bty);
        EXPECT_EQ(insidePlayArea(), k.inside) << "map tile " << k.xo + k.btx << "," << k.yo + k.bty;
    }
}

// The main loop's passes until the character leaves the play area.
int passesToLeave(int limit)
{
    int passes = 0;
    while (insidePlayArea() && passes < limit) {
        handleTalk();
        handleMovement();
        ++passes;
    }
    return passes;
}

TEST_F(PlayerControl, AtTheRightEdgeTheCharacterWalksOnToColumn49AndLeaves)
{
    xo = 34;
    yo = 10;
    placeUser(11, 5, 9);
    hold({kKeyPad6});
    EXPECT_EQ(passesToLeave(10), 4) << "view columns 12, 13, 14, then 15: map column 49";
    EXPECT_EQ(xo, 34);
    EXPECT_EQ(chardata[0].btx, 15);
}

// drawTileView reads map columns xo + 1..15 and rows yo + 1..9: the scroll
// rules stop the view at 34 and 40, short of the scroll's own limits (36, 42).
TEST_F(PlayerControl, HeldKeysScrollTheViewNoFurtherThanTheMapsLastTiles)
{
    const struct {
        std::uint8_t key;
        std::int16_t xoLast, yoLast;
        int column, row;  // the map tile the character leaves on
    } cases[] = {{kKeyPad6, 34, 0, 49, 3}, {kKeyPad2, 17, 40, 25, 49}};
    for (const auto& k : cases) {
        xo = 17;
        yo = 0;
        placeUser(8, 3);
        hold({k.key});
        int passes = 0;
        while (insidePlayArea() && passes < 100) {
            handleMovement();
            ASSERT_LE(xo, 34);
            ASSERT_LE(yo, 40);
            ++passes;
        }
        EXPECT_EQ(xo, k.xoLast);
        EXPECT_EQ(yo, k.yoLast);
        EXPECT_EQ(xo + chardata[0].btx, k.column);
        EXPECT_EQ(yo + chardata[0].bty, k.row);
    }
}

TEST_F(PlayerControl, OneStepUpFromTheStartLeaves)
{
    xo = 17;
    placeUser(8, 3);
    hold({kKeyPad8});
    EXPECT_EQ(passesToLeave(10), 1);
    EXPECT_EQ(yo + chardata[0].bty, 2);
}

TEST_F(PlayerControl, SpaceFacingAnEmptyTileOnlyDrawsTheNextFrame)
{
    xo = 17;
    yo = 10;
    placeUser(8, 5, 0);
    placeWanderer(2, 26, 15, kUp, 5, 0);  // beside the character, not in front of it
    std::fill_n(dos::videoMemory().begin() + 176 * 320, 24 * 320, std::uint8_t{0xEE});
    _KS[kKeySpace] = 1;
    _KE[kKeySpace] = 1;
    handleTalk();
    EXPECT_EQ(_KE[kKeySpace], 0) << "the press is taken";
    EXPECT_EQ(dos::videoMemory()[190 * 320 + 5], 0xEE) << "no dialogue: the band is not touched";
    handleMovement();
    EXPECT_EQ(shown(160, 100), kSpriteInk + 0) << "the next frame";
}

TEST_F(PlayerControl, TheTalkComesFirstAndTheStepFollowsInTheSamePass)
{
    setNewKBDInt();
    xo = 17;
    yo = 10;
    placeUser(8, 5, 0);
    placeWanderer(5, 25, 16, kUp, 5, 0);  // in front of the character, facing down
    _KS[kKeySpace] = 1;
    _KE[kKeySpace] = 1;
    _KS[kKeyPad6] = 1;
    const std::uint64_t now = platform::nowNs();
    for (std::uint64_t t : {200, 400}) {
        platform::at(now + t * kMs, [] { platform::pressKey(platform::PcKey::Space); });
        platform::at(now + (t + 30) * kMs, [] { platform::releaseKey(platform::PcKey::Space); });
    }
    handleTalk();
    EXPECT_GE(platform::nowNs() - now, 400 * kMs) << "wanderer 5's two lines, one press each";
    EXPECT_EQ(chardata[0].btx, 8) << "no step during the talk";
    handleMovement();
    EXPECT_EQ(chardata[0].btx, 9);
    EXPECT_EQ(chardata[0].sprnum, 9);
}

// ---- Start-up and shutdown with the real data files ---------------------------

std::vector<std::string> introFiles()
{
    std::vector<std::string> names{kWorldMapFile, kWorldTileFile, kWorldPaletteFile, "HANGUL.FNT", "ENGLISH.FNT"};
    for (int n = 0; n < kWalkingSprites; ++n) names.push_back("ccspr" + std::to_string(n) + ".kav");
    return names;
}

class IntroStart : public IntroScene {
protected:
    void SetUp() override
    {
        IntroScene::SetUp();
        copyDataFiles(scratch, introFiles());
        dos::farfree(screen);
        screen = {};
    }
};

TEST_F(IntroStart, FromTextModeItSetsGraphicsThenLoadsThePaletteAndTheDriver)
{
    // The fonts found whatever the case of their names, as DOS would.
    std::filesystem::rename(scratch / "HANGUL.FNT", scratch / "hangul.fnt");
    initialize();
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Graphics);
    EXPECT_EQ(platform::state().keyboard.scanSet, 3);
    EXPECT_EQ(hangul.size(), kHangulFontBytes);
    std::ifstream pal(scratch / "kav.pal", std::ios::binary);
    for (std::size_t i = 0; i < 768; ++i) ASSERT_EQ(platform::dac()[i], pal.get() >> 2) << "DAC byte " << i;
    const auto vga = dos::videoMemory();
    EXPECT_TRUE(std::all_of(vga.begin(), vga.begin() + 65535, [](std::uint8_t b) { return b == 0; }));
    ASSERT_EQ(screen.size(), kScreenBytes);
    EXPECT_EQ(xo, 17);
    EXPECT_EQ(yo, 0);
    const CHARTYPE& user = chardata[0];
    EXPECT_EQ(xo + user.btx, 25);
    EXPECT_EQ(yo + user.bty, 3);
    EXPECT_EQ(user.atx, user.btx);
    EXPECT_EQ(user.speed, 2);
    for (int i = 1; i < kCharacters; ++i) {
        const CHARTYPE& c = chardata[static_cast<std::size_t>(i)];
        EXPECT_TRUE(c.speed == 1 || c.speed == 2) << "wanderer " << i;
        EXPECT_EQ(c.atx, i + 7);
        EXPECT_EQ(c.aty, 8);
        EXPECT_EQ(c.ms, 16) << "the phantom first step";
        EXPECT_EQ(c.btx, 0);
        EXPECT_EQ(c.dist, 0);
    }
}

TEST_F(IntroStart, InGraphicsModeAlreadyTheModeIsNotSetAgain)
{
    set320x200x256();
    dos::videoMemory()[65535] = 0xEE;  // a mode set would clear it; intro clears only 65535 bytes
    dos::videoMemory()[100] = 0xEE;
    initialize();
    EXPECT_EQ(dos::videoMemory()[65535], 0xEE);
    EXPECT_EQ(dos::videoMemory()[100], 0);
}

TEST_F(IntroStart, TheWanderersSpeedsComeFromTheClockSeed)
{
    for (std::uint64_t wallSeconds : {767'750'400ull, 767'750'401ull, 1'000'000'000ull}) {
        platform::bootMachine();
        platform::state().clock.bootWallSeconds = wallSeconds;
        initialize();
        dos::srand(static_cast<unsigned>(wallSeconds));
        for (int i = 1; i < kCharacters; ++i)
            EXPECT_EQ(chardata[static_cast<std::size_t>(i)].speed, 1 + dos::rand() * 2 / 32768)
                << "wanderer " << i << " with the clock at " << wallSeconds;
        dos::farfree(screen);
    }
}

TEST_F(IntroStart, ClosingFadesInOneHundredAndOneStepsToABlackScreen)
{
    initialize();
    stopAndMake();
    platform::recordPorts(true);
    closeSystem();
    platform::recordPorts(false);
    const auto& ports = platform::portRecord();
    const auto steps = std::count_if(ports.begin(), ports.end(),
                                     [](const platform::PortAccess& p) { return p.write && p.port == 0x3C8; });
    EXPECT_EQ(steps, 101);
    EXPECT_TRUE(std::ranges::all_of(platform::dac(), [](std::uint8_t v) { return v == 0; }));
    const auto vga = dos::videoMemory();
    EXPECT_TRUE(std::all_of(vga.begin(), vga.begin() + 65535, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Graphics) << "the mode is left for the next program";
    EXPECT_EQ(platform::state().keyboard.scanSet, 2);
    EXPECT_TRUE(screen.empty());
}

TEST_F(IntroStart, BadDataEndsBeforeTheDisplayOrKeyboardChange)
{
    const struct {
        const char* file;
        long keep;  // bytes kept, -1: removed
        const char* message;
    } cases[] = {
        {"kav.til", 14405, "kav.til: 14405 bytes, the program needs 14406"},
        {"HANGUL.FNT", -1,
         "HANGUL.FNT: missing \\(the program needs 5504 bytes\\); the programs read their data files from the "
         "data folder: build/data in a build \\(./demo runs them there\\), the installed suite's, or the folder "
         "DEMO_DATA names"},
        {"ENGLISH.FNT", 700, "ENGLISH.FNT: 700 bytes, the program needs 768"},
        {"ccspr0.kav", -1, "ccspr0.kav: cannot open"},
        {"ccspr11.kav", 100, "ccspr11.kav: file ends after 94 of [0-9]+ image bytes"},
    };
    for (const auto& c : cases) {
        copyDataFiles(scratch, introFiles());
        damageFile(scratch / c.file, c.keep);
        EXPECT_EXIT((reportMachineAtExit(), initialize()), ::testing::ExitedWithCode(1),
                    std::string(c.message) + "\n\\[left: " + kUntouched + "\\]")
            << c.file << " kept " << c.keep;
    }
}

TEST_F(IntroStart, AMapTileBeyondTheSetEndsBeforeTheDisplayChanges)
{
    putByte(scratch / "kav.map", 4 + 7 * 50 + 9, 36);
    EXPECT_EXIT((reportMachineAtExit(), initialize()), ::testing::ExitedWithCode(1),
                std::string("kav.map: tile number 36 at row 7, column 9.*\\[left: ") + kUntouched);
}

TEST_F(IntroStart, NoMemoryForAFontOrTheFrameBufferEndsBeforeTheDisplayChanges)
{
    std::uint32_t spriteBytes = 0;
    for (int n = 0; n < kWalkingSprites; ++n)
        spriteBytes += static_cast<std::uint32_t>(std::filesystem::file_size(scratch / ("ccspr" + std::to_string(n) + ".kav")) - 6);
    const struct {
        std::uint32_t free;
        const char* message;
    } cases[] = {
        {kHangulFontBytes - 1, "intro: not enough memory for the 5504-byte Hangul font"},
        {kHangulFontBytes + kEnglishFontBytes - 1, "intro: not enough memory for the 768-byte Latin font"},
        {kHangulFontBytes + kEnglishFontBytes + spriteBytes + kScreenBytes - 1,
         "intro: not enough memory for the 64000-byte frame buffer"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT((platform::setFreeMemory(c.free), reportMachineAtExit(), initialize()), ::testing::ExitedWithCode(1),
                    std::string(c.message) + "\n\\[left: " + kUntouched + "\\]");
    }
}

// ---- The built program, run headless ------------------------------------------

class IntroRun : public MachineTest {
protected:
    std::filesystem::path png(const std::string& name) const { return scratch / (name + ".png"); }

    // The pixels of rows 176..199 that differ from palette index 0.
    static std::vector<bool> bandInk(const std::vector<std::uint8_t>& rgb, const std::array<std::uint8_t, 3>& zero)
    {
        std::vector<bool> ink;
        for (std::size_t p = 176 * 320; p < 200 * 320; ++p)
            ink.push_back(!std::equal(zero.begin(), zero.end(), rgb.begin() + static_cast<std::ptrdiff_t>(3 * p)));
        return ink;
    }
};

TEST_F(IntroRun, WalkingOutOfThePlayAreaFadesToBlackAndEndsWithStatusZero)
{
    // Four tiles right to the road, then up onto the causeway, row 2.
    const auto run = runProgram("intro", DEMO_DATA_DIR,
                                {"DEMO_KEYS=100:+right 700:-right 800:+up 1200:-up",
                                 "DEMO_SNAPSHOTS=750:" + png("road").string() + " 1100:" + png("fading").string(),
                                 "DEMO_SNAPSHOT=" + png("end").string(), "DEMO_TIMEOUT=20000"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    const auto road = readSnapshot(png("road")), fading = readSnapshot(png("fading")), end = readSnapshot(png("end"));
    ASSERT_EQ(end.size(), 320u * 200 * 3);
    EXPECT_GT(std::count_if(road.begin(), road.end(), [](std::uint8_t v) { return v > 0; }), 50000) << "the map";
    EXPECT_NE(road, fading) << "the fade is under way";
    EXPECT_TRUE(std::ranges::all_of(end, [](std::uint8_t v) { return v == 0; })) << "black after the fade";
}

TEST_F(IntroRun, HeadlessRunsRepeatExactly)
{
    // The clock starts at the same moment, and with it the wanderers' generator.
    std::vector<std::vector<std::uint8_t>> shots;
    for (const char* name : {"first", "second"}) {
        const auto run = runProgram("intro", DEMO_DATA_DIR,
                                    {"DEMO_KEYS=100:+down 400:-down", "DEMO_SNAPSHOTS=1500:" + png(name).string(),
                                     "DEMO_TIMEOUT=1600"});
        ASSERT_EQ(run.status, 124) << run.output;
        shots.push_back(readSnapshot(png(name)));
    }
    ASSERT_EQ(shots[0].size(), 320u * 200 * 3);
    EXPECT_EQ(shots[0], shots[1]);
}

TEST_F(IntroRun, ATalkShowsTheWanderersLinesOneByOneAtTheScriptedPresses)
{
    // Four steps down to the street where the wanderers go by, then a tap of
    // Space every 150 ms; a snapshot 75 ms after each. The run is the same on
    // every run: the clock, and with it the wanderers' generator, starts at
    // the same moment.
    std::string keys = "DEMO_KEYS=100:+down 650:-down";
    std::string shots = "DEMO_SNAPSHOTS=";
    std::vector<std::string> names;
    for (int t = 800; t <= 6000; t += 150) {
        keys += " " + std::to_string(t) + ":space";
        names.push_back("talk" + std::to_string(t));
        shots += std::to_string(t + 75) + ":" + png(names.back()).string() + " ";
    }
    const auto run = runProgram("intro", DEMO_DATA_DIR, {keys, shots, "DEMO_TIMEOUT=6100"});
    ASSERT_EQ(run.status, 124) << run.output;

    // Each line's ink as the text routines draw it, to tell which is shown.
    copyDataFiles(scratch, {"HANGUL.FNT", "ENGLISH.FNT"});
    ASSERT_EQ(readFont(), 0);
    std::vector<std::vector<bool>> lineInk;
    for (int line = 0; line < kScriptLines; ++line) {
        const auto vga = dos::videoMemory();
        std::fill(vga.begin(), vga.end(), std::uint8_t{0});
        putTextXy(16, line < 2 ? 180 : 176, 1, script[static_cast<std::size_t>(line)]);
        std::vector<bool> ink;
        for (std::size_t p = 176 * 320; p < 200 * 320; ++p) ink.push_back(vga[p] != 0);
        lineInk.push_back(ink);
    }
    std::vector<int> shown;
    for (const auto& name : names) {
        const auto shot = readSnapshot(png(name));
        ASSERT_EQ(shot.size(), 320u * 200 * 3) << name;
        const auto ink = bandInk(shot, rgbOfIndexZero());
        const auto found = std::find(lineInk.begin(), lineInk.end(), ink);
        shown.push_back(found == lineInk.end() ? -1 : static_cast<int>(found - lineInk.begin()));
    }
    const auto first = std::find_if(shown.begin(), shown.end(), [](int line) { return line >= 0; });
    ASSERT_NE(first, shown.end()) << "no press found a wanderer to talk to";
    const auto start = std::find_if(lineGroups.begin(), lineGroups.end(), [&](const LineGroup& g) {
        return g.count > 0 && g.first == *first;
    });
    ASSERT_NE(start, lineGroups.end()) << "the talk begins with line " << *first + 1 << ", inside a group";
    ASSERT_LT(first - shown.begin() + start->count, static_cast<std::ptrdiff_t>(shown.size()));
    for (int k = 1; k < start->count; ++k)
        ASSERT_EQ(first[k], *first + k) << "press " << k + 1 << " of the talk shows the group's next line";
    EXPECT_NE(first[start->count], *first + start->count) << "after the group's last line the scene goes on";
}

}  // namespace
