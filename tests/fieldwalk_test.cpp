// fieldwalk in-process: start-up and its checks, the direction rules (the
// table's priority, turning against a block, scroll or walk at both ends of
// each axis, the neighbour past the map), the exits with their fade, the
// three frame routines frame by frame, and the walking rate per profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "demobase/keyboard.h"
#include "demobase/palette.h"
#include "demobase/video.h"
#include "fieldwalk.h"
#include "support/speed_profiles.h"
#include "platform/vga_timing.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/coded_world.h"
#include "support/machine_fixture.h"

namespace {

using Frame = std::vector<std::uint8_t>;

// The palette indices of video memory now, and of the frame the monitor has
// just shown (as its beam took them).
Frame videoNow()
{
    const auto vga = dos::videoMemory().first(64000);
    return {vga.begin(), vga.end()};
}
Frame shownIndices()
{
    const auto& indices = platform::state().monitor.indices;
    return {indices.begin(), indices.end()};
}

// A sprite colour no tile of the coded world uses: frame n is painted solid in it.
constexpr std::uint8_t kFrameColour = 200;

std::vector<std::string> dataFiles()
{
    std::vector<std::string> names{"kav2.map", "kav2.til", "kav.pal"};
    for (std::size_t n = 0; n < kCharacterFrames; ++n) names.push_back("ccspr" + std::to_string(n) + ".kav");
    return names;
}

std::uint8_t shown(int x, int y) { return dos::videoMemory()[static_cast<std::size_t>(y * 320 + x)]; }

// At exit, tell on stderr what the program left, for death tests to match.
void reportAtExit()
{
    static Frame window;
    static std::uint64_t framesBefore = 0;
    window.clear();
    for (int y = 20; y < 180; ++y)
        for (int x = 20; x < 300; ++x) window.push_back(shown(x, y));
    framesBefore = platform::state().monitor.frame;
    std::atexit([] {
        const auto& s = platform::state();
        Frame now;
        for (int y = 20; y < 180; ++y)
            for (int x = 20; x < 300; ++x) now.push_back(shown(x, y));
        const auto dac = platform::dac();
        const bool black = std::all_of(dac.begin(), dac.end(), [](auto v) { return v == 0; });
        std::fprintf(stderr, "[left: display mode %02Xh, keyboard set %u, palette %s, window %s, %llu frames]\n",
                     static_cast<unsigned>(s.vga.mode), unsigned{s.keyboard.scanSet}, black ? "black" : "lit",
                     now == window ? "kept" : "changed",
                     static_cast<unsigned long long>(s.monitor.frame - framesBefore));
    });
}

class FieldwalkTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        for (const auto& name : dataFiles())
            std::filesystem::copy_file(std::filesystem::path(DEMO_DATA_DIR) / name, scratch / name);
        for (auto& k : _KS) k = 0;
    }
    void TearDown() override
    {
        platform::attachHost({});
        if (!screen.empty()) dos::farfree(screen);
        screen = {};
        MachineTest::TearDown();
    }

    // The program started on a field where every cell is walkable, the
    // outermost ones too; tile t is plain colour t + 1 and the character's
    // frames are painted solid, so that a pixel tells which frame it shows.
    static void startOnOpenField()
    {
        initialize();
        for (auto& row : map) row.fill(kWalkable);
        for (std::size_t t = 0; t < mapData.size(); ++t) mapData[t].fill(static_cast<std::uint8_t>(t + 1));
        paintFramesSolid();
    }

    // Frame n becomes a 20x28 block of colour kFrameColour + n.
    static void paintFramesSolid()
    {
        for (std::size_t n = 0; n < sprdata.size(); ++n) {
            auto& img = sprdata[n].img;
            for (std::size_t row = 0; row < 28; ++row) {
                img[row * 21] = 20;
                std::fill_n(img.begin() + static_cast<std::ptrdiff_t>(row * 21 + 1), 20,
                            static_cast<std::uint8_t>(kFrameColour + n));
            }
        }
    }

    static void place(std::int16_t originColumn, std::int16_t originRow, std::int16_t column, std::int16_t row)
    {
        xo = originColumn;
        yo = originRow;
        xm = ym = 0;
        btx = column;
        bty = row;
    }

    static void hold(std::initializer_list<std::uint8_t> keys)
    {
        for (auto& k : _KS) k = 0;
        for (auto k : keys) _KS[k] = 1;
    }

    // The pictures the monitor shows while `action` runs and just after it,
    // each once, leaving out the picture shown before it began.
    static std::vector<Frame> framesDuring(const std::function<void()>& action)
    {
        std::vector<Frame> frames;
        platform::advanceClock(2 * platform::frameStartNs(1));  // the monitor shows the picture drawn so far, whole
        const Frame before = shownIndices();
        platform::HostHooks hooks;
        hooks.frameScanned = [&] {
            const Frame pixels = shownIndices();
            if (pixels != (frames.empty() ? before : frames.back())) frames.push_back(pixels);
        };
        platform::attachHost(hooks);
        action();
        platform::advanceClock(2 * platform::frameStartNs(1));
        platform::attachHost({});
        return frames;
    }
};

std::uint8_t at(const Frame& f, int x, int y) { return f[static_cast<std::size_t>(y * 320 + x)]; }

// The sprite's top-left corner in a frame, searched for in the window, and
// which frame of sprdata it is; {-1, -1, -1} when none is drawn.
struct SpriteSeen {
    int x, y, frame;
    bool operator==(const SpriteSeen&) const = default;
};
SpriteSeen spriteIn(const Frame& f)
{
    for (int y = 20; y < 180; ++y)
        for (int x = 20; x < 300; ++x)
            if (at(f, x, y) >= kFrameColour) return {x, y, at(f, x, y) - kFrameColour};
    return {-1, -1, -1};
}

// ---- Start-up ---------------------------------------------------------------

TEST_F(FieldwalkTest, StartsFromTextModeAtColumnSevenRowThirteenFacingDown)
{
    initialize();
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Graphics);
    EXPECT_EQ(platform::state().keyboard.scanSet, 3);
    std::ifstream pal(scratch / "kav.pal", std::ios::binary);
    for (std::size_t i = 0; i < 768; ++i) ASSERT_EQ(platform::dac()[i], pal.get() >> 2) << "DAC byte " << i;
    EXPECT_EQ(xo + btx, 7);
    EXPECT_EQ(yo + bty, 13);
    EXPECT_EQ(sprnum, 0);

    paintFramesSolid();
    followKeys();  // no key held: a still frame
    // The window shows map columns 1..14, rows 11..18, the standing frame 0
    // at view column 7, row 3.
    for (int y = 20; y < 180; ++y)
        for (int x = 20; x < 300; ++x) {
            if (x >= 140 && x < 160 && y >= 50 && y < 78) {
                ASSERT_EQ(shown(x, y), kFrameColour) << x << "," << y;
                continue;
            }
            const auto tile = map[static_cast<std::size_t>(10 + y / 20)][static_cast<std::size_t>(x / 20)];
            ASSERT_EQ(shown(x, y), mapData[tile][static_cast<std::size_t>(y % 20 * 20 + x % 20)]) << x << "," << y;
        }
    for (int x = 0; x < 320; ++x) ASSERT_EQ(shown(x, 10), 0) << "outside the window nothing is drawn";
}

TEST_F(FieldwalkTest, AfterAnotherProgramTheGraphicsModeAndItsPictureStay)
{
    set320x200x256();
    dos::videoMemory()[5 * 320 + 5] = 77;
    dos::videoMemory()[190 * 320 + 310] = 78;
    initialize();
    followKeys();
    EXPECT_EQ(shown(5, 5), 77) << "the mode was set again, clearing the screen";
    EXPECT_EQ(shown(310, 190), 78);
}

TEST_F(FieldwalkTest, BadDataEndsWithItsOwnStatusBeforeTheDisplayOrKeyboardChange)
{
    const auto spriteWithByteCount = [](int n) {
        std::ofstream f("ccspr3.kav", std::ios::binary | std::ios::trunc);
        const std::uint8_t header[] = {static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8), 20, 0, 28, 0};
        f.write(reinterpret_cast<const char*>(header), sizeof header);
        for (int i = 0; i < n; ++i) f.put(0);
    };
    const auto mapCell = [](int row, int column, std::uint8_t tile) {
        std::fstream f("kav2.map", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4 + row * 20 + column);
        f.put(static_cast<char>(tile));
    };
    const struct {
        std::function<void()> damage;
        const char* message;
    } cases[] = {
        {[] { std::filesystem::remove("kav2.map"); }, "kav2.map: missing \\(the program needs 404 bytes\\)"},
        {[] { std::filesystem::resize_file("kav2.map", 403); }, "kav2.map: 403 bytes, the program needs 404"},
        {[] { std::filesystem::resize_file("kav2.til", 15205); }, "kav2.til: 15205 bytes, the program needs 15206"},
        {[] { std::filesystem::remove("kav.pal"); }, "kav.pal: missing \\(the program needs 768 bytes\\)"},
        {[&] { mapCell(12, 5, 38); }, "kav2.map: tile number 38 at row 12, column 5"},
        {[] { std::filesystem::remove("ccspr11.kav"); }, "ccspr11.kav: cannot open"},
        {[&] { spriteWithByteCount(769); }, "ccspr3.kav: byte count 769 outside 1..768"},
        {[] { platform::setFreeMemory(kScreenBytes - 1); },
         "fieldwalk: not enough memory for the 64000-byte frame buffer"},
    };
    for (const auto& c : cases) {
        for (const auto& name : dataFiles())
            std::filesystem::copy_file(std::filesystem::path(DEMO_DATA_DIR) / name, scratch / name,
                                       std::filesystem::copy_options::overwrite_existing);
        EXPECT_EXIT((c.damage(), reportAtExit(), initialize()), ::testing::ExitedWithCode(kBadDataStatus),
                    std::string(c.message) + ".*\n\\[left: display mode 03h, keyboard set 2")
            << c.message;
    }
}

// ---- The rules of the walk ----------------------------------------------------

TEST_F(FieldwalkTest, FirstHeldDirectionTurnsAndMovesInTheOrderLeftRightUpDown)
{
    startOnOpenField();
    const struct {
        std::initializer_list<std::uint8_t> keys;
        std::int16_t facing;
        int columns, rows;  // the step taken
    } cases[] = {
        {{kKeyPad4}, 6, -1, 0},
        {{kKeyLeft}, 6, -1, 0},
        {{kKeyPad6}, 9, 1, 0},
        {{kKeyRight}, 9, 1, 0},
        {{kKeyPad8}, 3, 0, -1},
        {{kKeyUp}, 3, 0, -1},
        {{kKeyPad2}, 0, 0, 1},
        {{kKeyDown}, 0, 0, 1},
        {{kKeyPad6, kKeyLeft}, 6, -1, 0},
        {{kKeyPad8, kKeyDown}, 3, 0, -1},
        {{kKeyPad2, kKeyPad4}, 6, -1, 0},
        {{kKeyUp, kKeyRight}, 9, 1, 0},
        {{kKeyPad2, kKeyUp, kKeyRight, kKeyPad4}, 6, -1, 0},
    };
    for (const auto& c : cases) {
        place(0, 0, 4, 3);
        sprnum = c.facing == 3 ? 0 : 3;
        hold(c.keys);
        followKeys();
        EXPECT_EQ(sprnum, c.facing) << "keys starting with " << int{*c.keys.begin()};
        EXPECT_EQ(btx - 4, c.columns) << "keys starting with " << int{*c.keys.begin()};
        EXPECT_EQ(bty - 3, c.rows) << "keys starting with " << int{*c.keys.begin()};
    }
}

TEST_F(FieldwalkTest, ABlockingTileTurnsTheCharacterInAStillFrame)
{
    startOnOpenField();
    for (std::uint8_t code : std::initializer_list<std::uint8_t>{0, 2, 19, 21, 35, 37}) {
        place(0, 0, 4, 3);
        map[3][5] = code;
        sprnum = 0;
        const auto steps = substatue;
        hold({kKeyRight});
        const std::uint64_t start = platform::nowNs();
        followKeys();
        EXPECT_EQ(btx, 4) << "code " << int{code};
        EXPECT_EQ(substatue, steps) << "code " << int{code};
        EXPECT_LT(platform::nowNs() - start, platform::frameStartNs(1)) << "a still frame does not wait for the retrace";
        EXPECT_EQ(spriteIn(videoNow()), (SpriteSeen{80, 50, 9})) << "code " << int{code};
    }
}

TEST_F(FieldwalkTest, TheViewScrollsOnlyWithTheCharacterInTheMiddleAndStopsAtItsEnds)
{
    startOnOpenField();
    const struct {
        std::uint8_t key;
        std::int16_t xo, yo, btx, bty;  // before
        std::int16_t toXo, toYo, toBtx, toBty;
    } cases[] = {
        {kKeyRight, 3, 0, 8, 3, 4, 0, 8, 3},    // scrolls to its right end
        {kKeyRight, 4, 0, 8, 3, 4, 0, 9, 3},    // there the character walks on
        {kKeyRight, 2, 0, 7, 3, 2, 0, 8, 3},    // walks into the middle column
        {kKeyRight, 0, 0, 15, 3, 0, 0, 15, 3},  // the window's last column
        {kKeyLeft, 1, 0, 8, 3, 0, 0, 8, 3},
        {kKeyLeft, 0, 0, 8, 3, 0, 0, 7, 3},
        {kKeyLeft, 2, 0, 1, 3, 2, 0, 1, 3},
        {kKeyUp, 0, 1, 4, 5, 0, 0, 4, 5},
        {kKeyUp, 0, 0, 4, 5, 0, 0, 4, 4},
        {kKeyUp, 0, 10, 7, 3, 0, 10, 7, 2},     // from the start: no scroll above the middle row
        {kKeyUp, 0, 10, 7, 1, 0, 10, 7, 1},
        {kKeyDown, 0, 9, 4, 5, 0, 10, 4, 5},
        {kKeyDown, 0, 10, 4, 5, 0, 10, 4, 6},
        {kKeyDown, 0, 0, 4, 9, 0, 0, 4, 9},
    };
    for (const auto& c : cases) {
        place(c.xo, c.yo, c.btx, c.bty);
        hold({c.key});
        followKeys();
        EXPECT_EQ((std::array{xo, yo, btx, bty, xm, ym}),
                  (std::array<std::int16_t, 6>{c.toXo, c.toYo, c.toBtx, c.toBty, 0, 0}))
            << "key " << int{c.key} << " from view " << c.xo << "," << c.yo << " at " << c.btx << "," << c.bty;
    }
}

TEST_F(FieldwalkTest, NoCellPastTheLastRowOrColumnIsReadAndNoneCanBeEntered)
{
    startOnOpenField();
    // Right of column 19 lies, in the map's bytes, column 0 of the next row.
    map[19][0] = kExitOne;
    place(4, 10, 15, 8);
    hold({kKeyRight});
    followKeys();
    EXPECT_EQ(xo + btx, 19);
    EXPECT_EQ(sprnum, 9);
    place(4, 10, 15, 9);
    hold({kKeyDown});
    followKeys();
    EXPECT_EQ(yo + bty, 19);
    EXPECT_EQ(sprnum, 0);
}

TEST_F(FieldwalkTest, AnExitEndsTheProcessAfterTheFadeLeavingTheLastView)
{
    const struct {
        std::uint8_t code;
        std::uint8_t key;
        std::int16_t btx, bty;  // with the view at 0, 0
        std::size_t row, column;  // the exit's cell
        int status;
    } cases[] = {
        {kExitOne, kKeyRight, 4, 3, 3, 5, 1},
        {kExitTwo, kKeyPad8, 4, 3, 2, 4, 2},
        {kExitOne, kKeyPad4, 1, 3, 3, 0, 1},  // the character could not go that way
        {kExitTwo, kKeyUp, 4, 1, 0, 4, 2},
    };
    for (const auto& c : cases) {
        platform::bootMachine();
        startOnOpenField();
        place(0, 0, c.btx, c.bty);
        map[c.row][c.column] = c.code;
        hold({});
        followKeys();
        EXPECT_EXIT((reportAtExit(), hold({c.key}), followKeys()), ::testing::ExitedWithCode(c.status),
                    "\\[left: display mode 13h, keyboard set 2, palette black, window kept, 10[01] frames\\]")
            << "code " << int{c.code};
        dos::farfree(screen);
        screen = {};
    }
}

// ---- The frames of a step ---------------------------------------------------------

// The view position in map pixels a coded frame shows along the axis.
int viewPosition(const Frame& f, CodedAxis axis)
{
    const int code = axis == CodedAxis::Column ? at(f, 20, 179) : at(f, 299, 20);
    return (code - 1 - 20 + 120) % 120;
}

TEST_F(FieldwalkTest, AScrollingStepSlidesTheViewTwoPixelsAFrameUnderTheCharacter)
{
    const struct {
        std::int8_t sdx, sdy;
        std::int16_t xo, yo;
        std::vector<int> positions;  // per frame, modulo 120 as the coded world repeats
    } cases[] = {
        {-1, 0, 1, 0, {18, 16, 14, 12, 10, 8, 6, 4, 2, 0}},
        {1, 0, 3, 0, {62, 64, 66, 68, 70, 72, 74, 76, 78, 80}},
        {0, 1, 0, 9, {62, 64, 66, 68, 70, 72, 74, 76, 78, 80}},  // 182..200
        {0, -1, 0, 1, {18, 16, 14, 12, 10, 8, 6, 4, 2, 0}},
    };
    startOnOpenField();
    for (const auto& c : cases) {
        const CodedAxis axis = c.sdx != 0 ? CodedAxis::Column : CodedAxis::Row;
        makeCodedWorld(map, mapData, axis);
        place(c.xo, c.yo, 8, 5);
        sprnum = 6;
        stopAndMake();
        const auto frames = framesDuring([&] { scrollAndMake(c.sdx, c.sdy); });
        std::vector<int> positions;
        for (const auto& f : frames) {
            positions.push_back(viewPosition(f, axis));
            EXPECT_EQ(spriteIn(f).x, 160);
            EXPECT_EQ(spriteIn(f).y, 90);
        }
        EXPECT_EQ(positions, c.positions) << "step " << int{c.sdx} << "," << int{c.sdy};
        EXPECT_EQ(xm, 0);
        EXPECT_EQ(ym, 0);
        EXPECT_EQ(xo, c.xo + c.sdx);
        EXPECT_EQ(yo, c.yo + c.sdy);
    }
}

TEST_F(FieldwalkTest, AWalkingStepMovesTheCharacterOverTheStillView)
{
    const struct {
        std::int8_t sdx, sdy;
        int dx, dy;  // per frame of the step
    } cases[] = {{0, 1, 0, 1}, {1, 0, 1, 0}, {-1, 0, -1, 0}, {0, -1, 0, -1}};
    startOnOpenField();
    makeCodedWorld(map, mapData, CodedAxis::Column);
    for (const auto& c : cases) {
        place(0, 0, 5, 4);
        sprnum = 0;
        stopAndMake();
        const auto frames = framesDuring([&] { moveAndMake(c.sdx, c.sdy); });
        ASSERT_EQ(frames.size(), 10u);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const int k = 1 + 2 * static_cast<int>(i);
            const SpriteSeen seen = spriteIn(frames[i]);
            EXPECT_EQ(seen.x, 100 + k * c.dx) << "frame " << i;
            EXPECT_EQ(seen.y, 70 + k * c.dy) << "frame " << i;
            EXPECT_EQ(viewPosition(frames[i], CodedAxis::Column), 0);
        }
        EXPECT_EQ(btx, 5 + c.sdx);
        EXPECT_EQ(bty, 4 + c.sdy);
    }
}

TEST_F(FieldwalkTest, StepsAlternateTheTwoWalkingFramesStartingWithTheSecond)
{
    startOnOpenField();
    place(0, 0, 3, 3);
    sprnum = 9;
    std::vector<int> shownFrames;
    for (int step = 0; step < 3; ++step) {
        for (const auto& f : framesDuring([] { moveAndMake(1, 0); })) shownFrames.push_back(spriteIn(f).frame);
    }
    const auto scrolled = framesDuring([] { scrollAndMake(1, 0); });  // btx is 6: scrolling draws too
    std::vector<int> expected;
    for (int frame : {11, 10, 11}) expected.insert(expected.end(), 10, frame);
    EXPECT_EQ(shownFrames, expected);
    EXPECT_EQ(spriteIn(scrolled.front()).frame, 10);
    stopAndMake();
    EXPECT_EQ(spriteIn(videoNow()).frame, 9) << "standing still: the standing frame";
}

TEST_F(FieldwalkTest, ACharacterAtViewColumnFifteenIsNotDrawn)
{
    startOnOpenField();
    makeCodedWorld(map, mapData, CodedAxis::Column);
    place(0, 0, 15, 4);
    stopAndMake();
    for (int y = 70; y < 98; ++y)
        for (int x = 300; x < 320; ++x) ASSERT_LT(screen[static_cast<std::size_t>(y * 320 + x)], kFrameColour);
    place(0, 0, 14, 4);
    stopAndMake();
    EXPECT_GE(screen[80 * 320 + 285], kFrameColour);
}

// ---- Pace ------------------------------------------------------------------------

// Tiles a second with the right arrow held on the open field, ten steps of
// walking and scrolling timed in machine time.
double tilesPerSecond(platform::SpeedName speed)
{
    platform::bootMachine(platform::speedProfile(speed));
    for (auto& k : _KS) k = 0;
    initialize();
    for (auto& row : map) row.fill(kWalkable);
    xo = 0;
    btx = 2;
    platform::pressKey(platform::PcKey::Right);
    for (int pass = 0; pass < 1000 && xo + btx == 2; ++pass) followKeys();  // the key arrives, the first step
    const std::uint64_t start = platform::nowNs();
    const int column = xo + btx;
    for (int step = 0; step < 10; ++step) followKeys();
    const double seconds = static_cast<double>(platform::nowNs() - start) / 1e9;
    platform::releaseKey(platform::PcKey::Right);
    return xo + btx - column == 10 ? 10 / seconds : 0.0;
}

TEST_F(FieldwalkTest, AHeldKeyWalksAboutSevenTilesASecondOnThe486)
{
    std::map<std::string, double, std::less<>> rate;
    for (const auto& [name, speed] : speedProfiles()) {
        const double tiles = tilesPerSecond(speed);
        ASSERT_GT(tiles, 0.0) << name << ": ten steps were not taken";
        rate.emplace(name, tiles);
        RecordProperty("tiles_per_second_" + std::string(name), std::to_string(tiles));
        if (!screen.empty()) dos::farfree(screen);
        screen = {};
    }
    EXPECT_NEAR(rate.at("486"), 7.0, 0.3);
    EXPECT_NEAR(rate.at("unlimited"), rate.at("486"), 0.1) << "the retrace paces a fast machine";
    EXPECT_LT(rate.at("386"), rate.at("486"));
    EXPECT_LT(rate.at("486isa"), rate.at("486"));
}

}  // namespace
