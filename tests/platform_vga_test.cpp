// The VGA as the programs see it through ports and the BIOS.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/vga_timing.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

using platform::frameStartNs;
using platform::lineStartNs;

class VgaTest : public MachineTest {};

void setMode(std::uint8_t mode)
{
    dos::REGS r;
    r.ax = mode;
    dos::int86(0x10, r, r);
}

TEST_F(VgaTest, StatusPortFollowsTheFrameTiming)
{
    struct Case {
        std::uint64_t atNs;
        std::uint8_t status;
    } cases[] = {
        {0, 0x00},                                    // line 0, displaying
        {25'422, 0x00},                               // ...640 dots of 39.72 ns
        {25'423, 0x01},                               // line 0's horizontal blank
        {lineStartNs(399) + 100, 0x00},               // the last displayed line
        {lineStartNs(400), 0x01},                     // bottom border: no display
        {lineStartNs(412) - 1, 0x01},
        {lineStartNs(412), 0x09},                     // vertical retrace begins
        {lineStartNs(414) - 1, 0x09},                 // ...lasts two lines, about 64 us
        {lineStartNs(414), 0x01},                     // ...and ends
        {frameStartNs(1), 0x00},                      // the next frame
    };
    for (const auto& c : cases) EXPECT_EQ(platform::vgaStatus(c.atNs), c.status) << c.atNs;
}

// 800 dots of 25.175 MHz a line: 1007 lines are 32 ms to the nanosecond, so
// a line's start is its exact time rounded up, however far into the run.
TEST_F(VgaTest, LinesAreEightHundredDotsOfTheDotClockWithNoRoundingCarriedOn)
{
    EXPECT_EQ(lineStartNs(1), 31'778u);          // 31 777.557 ns
    EXPECT_EQ(lineStartNs(2), 63'556u);          // 63 555.114
    EXPECT_EQ(lineStartNs(1007), 32'000'000u);
    EXPECT_EQ(frameStartNs(1), 14'268'124u);     // 14 268 123.1 ns: 70.0863 Hz
    EXPECT_EQ(frameStartNs(1007), 14'368'000'000u);
    EXPECT_EQ(frameStartNs(251'750), 3'592'000'000'000u);  // an hour in
    for (const std::uint64_t line : {1u, 411u, 1006u, 1'000'003u}) {
        EXPECT_EQ(platform::lineAt(lineStartNs(line)), line);
        EXPECT_EQ(platform::lineAt(lineStartNs(line) - 1), line - 1);
    }
}

TEST_F(VgaTest, RetraceWaitEndsAtTheNextRetraceStart)
{
    // A program polling the status port is carried to the next change, not spun.
    platform::advanceClock(lineStartNs(413));  // inside a retrace
    while ((dos::inportb(0x3DA) & 8) != 0) {
    }
    while ((dos::inportb(0x3DA) & 8) == 0) {
    }
    const std::uint64_t now = platform::nowNs();
    EXPECT_GE(now, lineStartNs(449 + 412));
    EXPECT_LT(now, lineStartNs(449 + 412) + 5'000);
}

bool statusBits(std::uint8_t mask) { return (dos::inportb(0x3DA) & mask) != 0; }

// Polling loops of the shapes programs use, each ended by the status bits.
struct PollingLoop {
    const char* name;
    void (*run)();
};
const PollingLoop kPollingLoops[] = {
    {"retrace begun", [] { while (!statusBits(8)) {} }},
    {"a fresh retrace", [] { while (statusBits(8)) {} while (!statusBits(8)) {} }},
    {"both bits, as vsyncStart tests them", [] {
         while ((dos::inportb(0x3DA) & 9) == 9) {}
         while ((dos::inportb(0x3DA) & 9) != 9) {}
     }},
    {"the display turning on, then off", [] { while (statusBits(1)) {} while (!statusBits(1)) {} }},
};

// Where each loop ends from `startNs`, and how many reads it took; stepping
// through every change of the status port (a timed action due every few
// microseconds keeps the machine from skipping further), or not.
struct PollEnd {
    std::uint64_t atNs;
    std::size_t reads;
};
PollEnd pollFrom(const PollingLoop& loop, std::uint64_t startNs, bool stepThroughEveryChange)
{
    platform::bootMachine();
    platform::advanceClock(startNs);
    if (stepThroughEveryChange)
        for (std::uint64_t t = startNs; t < startNs + frameStartNs(3); t += 5'000) platform::at(t, [] {});
    platform::recordPorts(true);
    loop.run();
    platform::recordPorts(false);
    return {platform::nowNs(), platform::portRecord().size()};
}

// The retrace waits go straight to the retrace bit's change once they have
// read on past the display's edges, and end exactly where stopping at every
// edge ends them; a wait for the display's own edges is not mistaken for one.
TEST_F(VgaTest, AWaitSkippedToTheRetraceEndsWhereSteppingThroughEveryChangeEnds)
{
    const std::uint64_t starts[] = {0, 100, 26'000, lineStartNs(200) + 3'000, lineStartNs(399) + 25'000,
                                    lineStartNs(405), lineStartNs(412) + 50, lineStartNs(413) + 31'000, lineStartNs(430)};
    for (const PollingLoop& loop : kPollingLoops) {
        for (const std::uint64_t start : starts) {
            const PollEnd skipped = pollFrom(loop, start, false);
            const PollEnd stepped = pollFrom(loop, start, true);
            EXPECT_EQ(skipped.atNs, stepped.atNs) << loop.name << " from " << start;
            EXPECT_LE(skipped.reads, 24u) << loop.name << " from " << start;
        }
    }
}

// A key's interrupt in the middle of a wait: the handler's reads of port
// 60h start a new polling run, which again ends where stepping ends it.
TEST_F(VgaTest, AKeyPressedDuringARetraceWaitLeavesItsEndUnchanged)
{
    std::uint64_t ends[2] = {};
    for (const bool stepping : {false, true}) {
        platform::bootMachine();
        platform::advanceClock(frameStartNs(1) + 3'000);
        platform::at(lineStartNs(449 + 150), [] { platform::pressKey(platform::PcKey::A); });
        if (stepping)
            for (std::uint64_t t = frameStartNs(1); t < frameStartNs(3); t += 5'000) platform::at(t, [] {});
        kPollingLoops[1].run();
        ends[stepping] = platform::nowNs();
    }
    EXPECT_EQ(ends[0], ends[1]);
    EXPECT_GT(ends[0], lineStartNs(449 + 412));
}

TEST_F(VgaTest, DacTakesRedGreenBlueAndAdvancesTheIndex)
{
    dos::outportb(0x3C8, 255);
    for (int v : {1, 2, 3, 4, 5, 0xFF}) dos::outportb(0x3C9, static_cast<std::uint8_t>(v));
    const auto dac = platform::dac();
    EXPECT_EQ(dac[765], 1);
    EXPECT_EQ(dac[766], 2);
    EXPECT_EQ(dac[767], 3);
    EXPECT_EQ(dac[0], 4);  // the index wraps from 255 to 0
    EXPECT_EQ(dac[1], 5);
    EXPECT_EQ(dac[2], 0x3F);  // six bits kept
}

TEST_F(VgaTest, Mode13hClearsMemoryAndLoadsTheDefaultPalette)
{
    dos::videoMemory()[100] = 7;
    dos::videoMemory()[65535] = 7;
    setMode(0x13);
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Graphics);
    EXPECT_EQ(dos::videoMemory()[100], 0);
    EXPECT_EQ(dos::videoMemory()[65535], 0);
    const auto dac = platform::dac();
    auto entry = [&](int n) {
        return std::array<int, 3>{dac[n * 3], dac[n * 3 + 1], dac[n * 3 + 2]};
    };
    EXPECT_EQ(entry(0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(entry(1), (std::array<int, 3>{0, 0, 42}));
    EXPECT_EQ(entry(15), (std::array<int, 3>{63, 63, 63}));
    EXPECT_EQ(entry(31), (std::array<int, 3>{63, 63, 63}));  // the top of the grey ramp
    EXPECT_EQ(entry(32), (std::array<int, 3>{0, 0, 63}));    // the first hue ring starts at blue
    EXPECT_EQ(entry(40), (std::array<int, 3>{63, 0, 0}));    // ...turns to red
    EXPECT_EQ(entry(248), (std::array<int, 3>{0, 0, 0}));
    setMode(0x03);
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Text);
}

// The colour of row `row`'s first pixel on the glass.
std::array<std::uint8_t, 3> shownAt(int row, int column = 0)
{
    const auto& rgb = platform::shownFrame().rgb;
    const auto at = static_cast<std::size_t>((row * 320 + column) * 3);
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

void setEntry(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    dos::outportb(0x3C8, index);
    dos::outportb(0x3C9, r);
    dos::outportb(0x3C9, g);
    dos::outportb(0x3C9, b);
}

void advanceTo(std::uint64_t ns) { platform::advanceClock(ns - platform::nowNs()); }

constexpr std::array<std::uint8_t, 3> kRed{0xFF, 0, 0}, kBlue{0, 0, 0xFF};

TEST_F(VgaTest, TheBeamTakesEachRowWhenItReachesIt)
{
    setMode(0x13);
    setEntry(9, 63, 0, 0);
    advanceTo(platform::rowStartNs(1, 50) + 1);
    dos::videoMemory()[60 * 320] = 9;  // drawn below the beam: this frame shows it
    dos::videoMemory()[40 * 320] = 9;  // above it: the next frame does
    advanceTo(platform::rowStartNs(1, 199) + 1);
    EXPECT_EQ(shownAt(60), kRed);
    EXPECT_EQ(shownAt(40), (std::array<std::uint8_t, 3>{0, 0, 0}));
    advanceTo(platform::rowStartNs(2, 40) + 1);
    EXPECT_EQ(shownAt(40), kRed);
}

// A colour changed while the beam is on its way down splits the frame at
// the row the beam had reached.
TEST_F(VgaTest, AMidFrameDacChangeSplitsTheFrameAtTheBeamsRow)
{
    setMode(0x13);
    std::fill_n(dos::videoMemory().begin(), 64000, std::uint8_t{1});
    setEntry(1, 63, 0, 0);
    advanceTo(platform::rowStartNs(1, 100) - 10'000);  // four port writes (4 us) before row 100
    setEntry(1, 0, 0, 63);
    advanceTo(platform::rowStartNs(1, 199) + 1);
    for (int row = 0; row < 200; ++row) ASSERT_EQ(shownAt(row, 319), row < 100 ? kRed : kBlue) << row;
}

// A whole palette sent right after the retrace begins is in place before the
// beam starts the next frame: that frame shows it from its top row.
TEST_F(VgaTest, APaletteSentInTheVerticalBlankShowsOnTheWholeNextFrame)
{
    setMode(0x13);
    std::fill_n(dos::videoMemory().begin(), 64000, std::uint8_t{7});
    while ((dos::inportb(0x3DA) & 8) == 0) {
    }
    const std::uint64_t frame = platform::frameAt(platform::nowNs()) + 1;
    dos::outportb(0x3C8, 0);
    for (int i = 0; i < 768; ++i) dos::outportb(0x3C9, 63);  // 768 us, the blank has 1.2 ms left
    ASSERT_LT(platform::nowNs(), platform::rowStartNs(frame, 0));
    advanceTo(platform::rowStartNs(frame, 199) + 1);
    for (int row = 0; row < 200; ++row)
        ASSERT_EQ(shownAt(row, 5), (std::array<std::uint8_t, 3>{0xFF, 0xFF, 0xFF})) << row;
}

// The host's hook for a finished frame sees that frame whole, even when the
// machine first looks again after the next frame's top row was due: that row
// is the next frame's, not the one just finished.
TEST_F(VgaTest, TheFinishedFrameHookSeesTheFrameWithoutTheNextOnesTopRow)
{
    setMode(0x13);
    setEntry(9, 63, 0, 0);
    advanceTo(platform::rowStartNs(1, 0) + 1);  // frame 1's top row taken at colour 0
    std::fill_n(dos::videoMemory().begin(), 64000, std::uint8_t{9});
    std::vector<std::array<std::uint8_t, 3>> topRows;
    platform::attachHost({nullptr, nullptr, [&] { topRows.push_back(shownAt(0)); }});
    advanceTo(platform::rowStartNs(2, 0) + 1);  // nothing happens in between: one look at frame 2's start
    platform::attachHost({});
    ASSERT_EQ(topRows.size(), 1u);
    EXPECT_EQ(topRows[0], (std::array<std::uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(shownAt(0), kRed);  // and then the next frame's top row is on the glass
}

// The glass is painted again only where a row or its colours changed: a
// colour changed at rows here and there in every other frame (up to one a
// row, so that the DAC slots come round), a row redrawn now and then, the
// text mode for a few frames, and the glass looked at after some of the
// frames in between, whose rows are all taken as video memory and the DAC
// stand; each time, in the graphics mode, it is what they show.
TEST_F(VgaTest, TheGlassRepaintedWhereItChangedIsTheWholePicture)
{
    setMode(0x13);
    for (std::size_t i = 0; i < 64000; ++i) dos::videoMemory()[i] = static_cast<std::uint8_t>(i / 320 % 4);
    // First the slots come round exactly once between two looks: a colour
    // changed before each row of a frame and before the next frame's top.
    advanceTo(lineStartNs(449 + 412));
    EXPECT_EQ(platform::shownFrame(), platform::currentFrame());
    for (std::uint64_t row = 0; row <= 200; ++row) {
        advanceTo(platform::rowStartNs(2 + row / 200, row % 200));
        setEntry(1, static_cast<std::uint8_t>(row % 64), 0, 63);
    }
    advanceTo(lineStartNs(3 * 449 + 412));
    EXPECT_EQ(platform::shownFrame(), platform::currentFrame());
    std::uint32_t seed = 1;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1103515245 + 12345;
        return seed / 65536 % below;
    };
    for (std::uint64_t frame = 5; frame < 600; frame += 2) {
        if (frame == 301) setMode(0x03);
        if (frame == 307) setMode(0x13);
        const std::uint32_t changes = frame % 100 < 6 ? 200 : next(4);
        for (std::uint32_t k = 0; k < changes; ++k) {
            const std::uint64_t row = changes == 200 ? k : next(200);
            if (platform::nowNs() < platform::rowStartNs(frame, row)) advanceTo(platform::rowStartNs(frame, row));
            setEntry(static_cast<std::uint8_t>(next(4)), static_cast<std::uint8_t>(next(64)), 0, 63);
        }
        if (next(7) == 0)
            std::fill_n(dos::videoMemory().begin() + next(200) * 320, 320, static_cast<std::uint8_t>(next(4)));
        advanceTo(lineStartNs((frame + 1) * 449 + 412));
        if (next(3) != 0) continue;
        const platform::DisplayFrame& glass = platform::shownFrame();
        if (frame >= 301 && frame < 307) continue;  // the cursor blinks
        ASSERT_EQ(glass, platform::currentFrame()) << "frame " << frame;
    }
}

TEST_F(VgaTest, RefreshOffBlanksTheDisplay)
{
    setMode(0x13);
    std::fill_n(dos::videoMemory().begin(), 64000, std::uint8_t{15});
    const auto white = platform::currentFrame().rgb;
    dos::REGS r;
    r.ax = 0x1201;
    r.bx = 0x36;
    dos::int86(0x10, r, r);
    const auto blank = platform::currentFrame().rgb;
    EXPECT_TRUE(std::all_of(blank.begin(), blank.end(), [](std::uint8_t v) { return v == 0; }));
    r.ax = 0x1200;
    dos::int86(0x10, r, r);
    EXPECT_EQ(platform::currentFrame().rgb, white);
    EXPECT_EQ(white[0], 0xFF);
}

}  // namespace
