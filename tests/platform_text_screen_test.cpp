// The text screen on the glass: B800h's cells in 9-dot cells through the
// 8x16 font, the attribute palette and the DAC, the cursor and blinking,
// 720x400 pictures beside 320x200 graphics,
// and what a program prints arriving there and in its snapshots.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/machine/text_font.h"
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

// A VGA's mode 03h, modelled dot by dot: cell (x / 9, y / 16); dots 0..7 the
// glyph's, dot 8 the background, or for C0h..DFh a copy of dot 7; the
// colours the VGA's 16 at 8 bits; the cursor lit on lines 13 and 14 of its
// cell, all nine dots.
platform::DisplayFrame vgaTextModel(const platform::VgaState& vga)
{
    const platform::TextPage& cells = vga.text;
    static constexpr std::array<Rgb, 16> colours{{
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    }};
    platform::DisplayFrame f;
    f.width = 720;
    f.height = 400;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 720; ++x) {
            const auto cell = static_cast<std::size_t>((y / 16 * 80 + x / 9) * 2);
            const std::uint8_t c = cells[cell], attribute = cells[cell + 1];
            const int dot = x % 9;
            const int glyphDot = dot < 8 ? dot : (c >= 0xC0 && c <= 0xDF ? 7 : -1);
            const bool cursor = cell / 2 == vga.cursorCell && (y % 16 == 13 || y % 16 == 14);
            const bool ink = cursor || (glyphDot >= 0 &&
                                        (platform::kTextFont[c * 16u + static_cast<unsigned>(y % 16)] >> (7 - glyphDot) & 1));
            const Rgb rgb = colours[ink ? attribute & 0x0F : attribute >> 4 & 0x07];
            std::copy(rgb.begin(), rgb.end(), f.rgb.begin() + (y * 720 + x) * 3);
        }
    return f;
}

TEST_F(TextScreenTest, CellsAreNineDotsWideAsAVgaShowsThem)
{
    putCell(0, 0, 'H', 0x1E);      // yellow on blue
    putCell(79, 24, 'i', 0x4F);    // white on red, the last cell
    for (int c = 10; c < 20; ++c) putCell(c, 5, '\xC4', 0x0A);  // a line of C4h: its dots join
    for (int c = 10; c < 20; ++c) putCell(c, 6, '\xB3', 0x0B);  // B3h, outside C0h..DFh: a gap
    putCell(40, 12, '\xDB', 0x02);   // a full block, nine dots wide
    putCell(41, 12, '\xB1', 0x02);   // a shade, eight
    putCell(3, 20, 'k', 0x07);
    putCell(4, 21, 'W', 0xF1);      // blue on white with bit 7: blinking, not a bright background
    platform::consoleWrite("\n\n\n\n\n\n\n\n\n\n");  // the cursor down to an empty row
    scanThrough(0);
    const platform::DisplayFrame& glass = platform::shownFrame();
    ASSERT_EQ(glass.width, 720);
    ASSERT_EQ(glass.height, 400);
    EXPECT_TRUE(glass == vgaTextModel(platform::state().vga)) << "the model of a VGA's 9-dot cells";
    EXPECT_EQ(pixel(glass, 40 * 9 + 8, 12 * 16 + 3), (Rgb{0x00, 0xAA, 0x00})) << "DBh's ninth dot";
    EXPECT_EQ(pixel(glass, 41 * 9 + 8, 12 * 16 + 3), (Rgb{0, 0, 0})) << "B1h's ninth dot";
    const std::vector<std::string> screen = textOnScreen(glass.pixels());
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[20], "   k");
    EXPECT_EQ(platform::currentFrame(), glass) << "video memory as it stands shows the same";
}

// The 16 colours of an attribute go through the attribute controller's
// palette to the DAC: mode 03h shows colour 7 through DAC entry 7, brown
// (colour 6) through entry 14h, white through 3Fh.
TEST_F(TextScreenTest, TextColoursComeThroughTheAttributePaletteAndTheDac)
{
    putCell(0, 0, '\xDB', 0x07);
    putCell(1, 0, '\xDB', 0x06);
    putCell(2, 0, '\xDB', 0x0F);
    const auto setDac = [](std::uint8_t entry, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        dos::outportb(0x3C8, entry);
        for (const std::uint8_t v : {r, g, b}) dos::outportb(0x3C9, v);
    };
    setDac(7, 63, 0, 0);
    setDac(6, 0, 63, 0);     // brown is not entry 6 in this mode
    setDac(0x3F, 0, 0, 63);
    scanThrough(platform::frameAt(platform::nowNs()) + 1);
    const platform::DisplayFrame& glass = platform::shownFrame();
    EXPECT_EQ(pixel(glass, 4, 4), (Rgb{0xFF, 0, 0}));
    EXPECT_EQ(pixel(glass, 9 + 4, 4), (Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(pixel(glass, 18 + 4, 4), (Rgb{0, 0, 0xFF}));
    setMode(0x03);
    EXPECT_TRUE(platform::currentFrame() == vgaTextModel(platform::state().vga)) << "a mode set loads the DAC anew";
}

TEST_F(TextScreenTest, TheCursorAndBlinkingCharactersBlink)
{
    platform::consoleWrite("ab");  // the cursor at column 2 of row 0
    putCell(5, 0, '\xDB', 0x87);  // a blinking light grey block
    const auto cursorLit = [] { return pixel(platform::shownFrame(), 2 * 9 + 4, 13) != Rgb{0, 0, 0}; };
    const auto xLit = [] { return pixel(platform::shownFrame(), 5 * 9 + 1, 4) != Rgb{0, 0, 0}; };
    struct Look {
        std::uint64_t frame;
        bool cursor, x;
    } looks[] = {{0, true, true}, {7, true, true}, {8, false, true}, {16, true, false}, {31, false, false}, {32, true, true}};
    for (const Look& l : looks) {
        scanThrough(l.frame);
        EXPECT_EQ(cursorLit(), l.cursor) << "frame " << l.frame;
        EXPECT_EQ(xLit(), l.x) << "frame " << l.frame;
    }
    EXPECT_NE(pixel(platform::currentFrame(), 2 * 9 + 4, 14), (Rgb{0, 0, 0})) << "video memory shows the cursor lit";
    EXPECT_EQ(pixel(platform::currentFrame(), 2 * 9 + 4, 12), (Rgb{0, 0, 0})) << "on the cell's lines 13 and 14 only";
}

// Nothing written to the VGA, the glass changes of itself only at the
// blinks, each by the time nextBlinkNs names and none in the frames before:
// a window held on a text screen sleeps from one to the next.
TEST_F(TextScreenTest, TheGlassChangesOfItselfByNextBlinkNsAndNotBefore)
{
    platform::consoleWrite("ab");
    putCell(5, 3, '\xDB', 0x87);  // blinking, on a row of its own
    scanThrough(1);
    for (int blink = 0; blink < 6; ++blink) {
        const std::uint64_t at = platform::nextBlinkNs();
        const std::uint64_t seen = platform::shownFrameVersion();
        platform::advanceClock(platform::frameStartNs(platform::frameAt(at - 1)) - 1 - platform::nowNs());
        EXPECT_EQ(platform::shownFrameVersion(), seen) << "blink " << blink;
        platform::advanceClock(at - platform::nowNs());
        EXPECT_NE(platform::shownFrameVersion(), seen) << "blink " << blink;
    }
    const bool blockLit = pixel(platform::shownFrame(), 5 * 9 + 1, 3 * 16 + 4) != Rgb{0, 0, 0};
    EXPECT_EQ(blockLit, platform::frameAt(platform::nowNs() - 1) % 32 < 16) << "the block blinks on its own row";
    setMode(0x13);
    EXPECT_EQ(platform::nextBlinkNs(), UINT64_MAX) << "no text, no blink";
}

TEST_F(TextScreenTest, GraphicsFramesStay320x200AndAFrameWithBothIs720x400)
{
    setMode(0x13);
    dos::videoMemory()[0] = 15;
    scanThrough(platform::frameAt(platform::nowNs()) + 1);
    EXPECT_EQ(platform::shownFrame().width, 320);
    EXPECT_EQ(pixel(platform::shownFrame(), 0, 0), (Rgb{0xFF, 0xFF, 0xFF}));

    // Back to text when the beam is half way down: the top half still shows
    // the graphics, each pixel twice as high and 9/4 as wide, the bottom the text.
    const std::uint64_t frame = platform::frameAt(platform::nowNs()) + 1;
    platform::advanceClock(platform::rowStartNs(frame, 0) - platform::nowNs());
    platform::advanceClock(platform::rowStartNs(frame, 100) - platform::nowNs());
    setMode(0x03);
    putCell(0, 24, 'Z', 0x07);
    platform::advanceClock(platform::rowStartNs(frame, 199) + 1 - platform::nowNs());
    const platform::DisplayFrame& glass = platform::shownFrame();
    ASSERT_EQ(glass.width, 720);
    for (const auto& [x, y] : {std::pair{0, 0}, {2, 0}, {0, 1}, {2, 1}})
        EXPECT_EQ(pixel(glass, x, y), (Rgb{0xFF, 0xFF, 0xFF})) << x << "," << y;
    EXPECT_EQ(pixel(glass, 3, 0), (Rgb{0, 0, 0}));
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
