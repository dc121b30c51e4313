// The text screen on the glass: B800h's cells through the 8x16 font and the
// 16 text colours, the cursor, 640x400 pictures beside 320x200 graphics,
// and what a program prints arriving there and in its snapshots.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/vga_timing.h"
#include "support/machine_fixture.h"
#include "support/scratch_dir.h"
#include "support/snapshot.h"

namespace {

using Rgb = std::array<std::uint8_t, 3>;

class TextScreenTest : public MachineTest {
protected:
    void setMode(std::uint8_t mode)
    {
        dos::REGS r;
        r.ax = mode;
        dos::int86(0x10, r, r);
    }
    void putCell(int column, int row, char character, std::uint8_t attribute)
    {
        const auto at = static_cast<std::size_t>((row * platform::kTextColumns + column) * 2);
        platform::state().vga.text[at] = static_cast<std::uint8_t>(character);
        platform::state().vga.text[at + 1] = attribute;
    }
    // Runs the beam to the end of frame `frame` (counted from boot).
    void scanThrough(std::uint64_t frame) { platform::advanceClock(platform::frameStartNs(frame + 1) - platform::nowNs()); }
};

Rgb pixel(const platform::DisplayFrame& f, int x, int y)
{
    const auto at = static_cast<std::size_t>((y * f.width + x) * 3);
    return {f.rgb[at], f.rgb[at + 1], f.rgb[at + 2]};
}

TEST_F(TextScreenTest, CellsAreDrawnThroughTheFontInTheirColours)
{
    putCell(0, 0, 'H', 0x1E);    // yellow on blue
    putCell(79, 24, 'i', 0x4F);  // white on red, the last cell
    putCell(40, 12, '\xDB', 0x02);  // a full block in green
    putCell(3, 20, 'k', 0x07);
    scanThrough(0);
    const platform::DisplayFrame& glass = platform::shownFrame();
    ASSERT_EQ(glass.width, 640);
    ASSERT_EQ(glass.height, 400);
    const Rgb yellow{0xFF, 0xFF, 0x55}, blue{0x00, 0x00, 0xAA}, red{0xAA, 0x00, 0x00};
    EXPECT_EQ(pixel(glass, 0, 0), blue) << "the cell's top line is background";
    EXPECT_EQ(pixel(glass, 1, 5), yellow) << "the H's left stroke";
    EXPECT_EQ(pixel(glass, 3, 5), blue) << "between the strokes";
    EXPECT_EQ(pixel(glass, 79 * 8 + 7, 399), red);
    for (int y = 12 * 16; y < 13 * 16; ++y)
        for (int x = 40 * 8; x < 41 * 8; ++x) ASSERT_EQ(pixel(glass, x, y), (Rgb{0x00, 0xAA, 0x00})) << x << "," << y;
    EXPECT_EQ(pixel(glass, 41 * 8, 12 * 16), (Rgb{0, 0, 0})) << "the next cell, a blank one";
    const std::vector<std::string> screen = textOnScreen(glass.pixels());
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[20], "   k");
    EXPECT_EQ(platform::currentFrame(), glass) << "video memory as it stands shows the same";
}

TEST_F(TextScreenTest, TheCursorAndBlinkingCharactersBlink)
{
    platform::consoleWrite("ab");  // the cursor at column 2 of row 0
    putCell(5, 0, '\xDB', 0x87);  // a blinking light grey block
    const auto cursorLit = [] { return pixel(platform::shownFrame(), 2 * 8 + 4, 13) != Rgb{0, 0, 0}; };
    const auto xLit = [] { return pixel(platform::shownFrame(), 5 * 8 + 1, 4) != Rgb{0, 0, 0}; };
    struct Look {
        std::uint64_t frame;
        bool cursor, x;
    } looks[] = {{0, true, true}, {7, true, true}, {8, false, true}, {16, true, false}, {31, false, false}, {32, true, true}};
    for (const Look& l : looks) {
        scanThrough(l.frame);
        EXPECT_EQ(cursorLit(), l.cursor) << "frame " << l.frame;
        EXPECT_EQ(xLit(), l.x) << "frame " << l.frame;
    }
    EXPECT_NE(pixel(platform::currentFrame(), 2 * 8 + 4, 14), (Rgb{0, 0, 0})) << "video memory shows the cursor lit";
    EXPECT_EQ(pixel(platform::currentFrame(), 2 * 8 + 4, 12), (Rgb{0, 0, 0})) << "on the cell's lines 13 and 14 only";
}

TEST_F(TextScreenTest, GraphicsFramesStay320x200AndAFrameWithBothIs640x400)
{
    setMode(0x13);
    dos::videoMemory()[0] = 15;
    scanThrough(platform::frameAt(platform::nowNs()) + 1);
    EXPECT_EQ(platform::shownFrame().width, 320);
    EXPECT_EQ(pixel(platform::shownFrame(), 0, 0), (Rgb{0xFF, 0xFF, 0xFF}));

    // Back to text when the beam is half way down: the top half still shows
    // the graphics, each pixel twice as wide and high, the bottom the text.
    const std::uint64_t frame = platform::frameAt(platform::nowNs()) + 1;
    platform::advanceClock(platform::rowStartNs(frame, 0) - platform::nowNs());
    platform::advanceClock(platform::rowStartNs(frame, 100) - platform::nowNs());
    setMode(0x03);
    putCell(0, 24, 'Z', 0x07);
    platform::advanceClock(platform::rowStartNs(frame, 199) + 1 - platform::nowNs());
    const platform::DisplayFrame& glass = platform::shownFrame();
    ASSERT_EQ(glass.width, 640);
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_EQ(pixel(glass, x, y), (Rgb{0xFF, 0xFF, 0xFF})) << x << "," << y;
    EXPECT_EQ(pixel(glass, 2, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(textOnScreen(glass.pixels())[24], "Z");
}

TEST_F(TextScreenTest, RefreshOffBlanksTheText)
{
    putCell(0, 0, '\xDB', 0x0F);
    dos::REGS r;
    r.ax = 0x1201;
    r.bx = 0x36;
    dos::int86(0x10, r, r);
    scanThrough(platform::frameAt(platform::nowNs()) + 1);
    const platform::DisplayFrame& glass = platform::shownFrame();
    EXPECT_EQ(glass.width, 320) << "nothing on the glass";
    EXPECT_EQ(pixel(glass, 0, 0), (Rgb{0, 0, 0}));
}

// The built test program prints in mode 13h, then in text mode to standard
// output and standard error, waits a second and ends.
TEST(TextScreenRun, WhatAProgramPrintsInTextModeIsOnTheScreenAndPassedOn)
{
    ScratchDir scratch{currentTestLabel()};
    const auto mid = scratch.path() / "mid.png", end = scratch.path() / "end.png";
    const auto run = runProgram("textprint", scratch.path(),
                                {"DEMO_SNAPSHOTS=500:" + mid.string(), "DEMO_SNAPSHOT=" + end.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Printed in mode 13h.\nPrinted after mode 03h.\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("textprint: and this to standard error\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("The last line, left for the C library to flush at exit."), std::string::npos)
        << run.output;

    std::vector<std::string> screen(platform::kTextRows);
    screen[0] = "Printed after mode 03h.";
    screen[1] = "textprint: and this to standard error";
    EXPECT_EQ(readTextScreen(mid), screen) << "shown while the program runs; the graphics mode's line is not";
    screen[2] = "The last line, left for the C library to flush at exit.";
    EXPECT_EQ(readTextScreen(end), screen) << "what is flushed at exit is shown too";
}

}  // namespace
