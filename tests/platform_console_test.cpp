// DOS's console: what a program's output does to the cells at B800h and to
// the BIOS's cursor, and the mode set that clears them; in the graphics mode,
// to the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

using platform::kTextColumns;
using platform::kTextRows;

class ConsoleTest : public MachineTest {};

// The screen's rows as characters, trailing spaces cut, trailing empty rows left off.
std::vector<std::string> screenRows()
{
    const platform::TextPage& text = platform::state().vga.text;
    std::vector<std::string> rows;
    for (int r = 0; r < kTextRows; ++r) {
        std::string row;
        for (int c = 0; c < kTextColumns; ++c) row += static_cast<char>(text[static_cast<std::size_t>((r * kTextColumns + c) * 2)]);
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

struct Cursor {
    int column, row;
    bool operator==(const Cursor&) const = default;
};
Cursor cursor() { return {platform::state().bios.cursorColumn, platform::state().bios.cursorRow}; }

void setMode(std::uint8_t mode)
{
    dos::REGS r;
    r.ax = mode;
    dos::int86(0x10, r, r);
}

std::string numberedLines(int count)  // "0\n1\n...\n<count-1>", no LF after the last
{
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + std::to_string(i);
    return text;
}

TEST_F(ConsoleTest, WritesAsTheDosConsoleShowsIt)
{
    const std::string eighty(80, 'x');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> rows;
        Cursor cursor;
    } cases[] = {
        {"plain characters", "hello", {"hello"}, {5, 0}},
        {"LF starts the next row at its start", "ab\ncd", {"ab", "cd"}, {2, 1}},
        {"CR LF is one new row", "ab\r\ncd", {"ab", "cd"}, {2, 1}},
        {"CR goes back to the row's start", "abc\rX", {"Xbc"}, {1, 0}},
        {"BS moves back and erases nothing", "abc\b\bX", {"aXc"}, {2, 0}},
        {"BS stops at the row's start", "a\nb\b\b\bX", {"a", "X"}, {1, 1}},
        {"tab spaces to the next multiple of 8", "a\tb\t\tc", {"a       b               c"}, {25, 0}},
        {"a tab at a stop goes a whole stop", "12345678\tx", {"12345678        x"}, {17, 0}},
        {"a tab past column 72 wraps", std::string(75, '-') + "\tz", {std::string(75, '-'), "z"}, {1, 1}},
        {"the bell is ignored", "a\ab", {"ab"}, {2, 0}},
        {"column 80 wraps to the next row", eighty + "y", {eighty, "y"}, {1, 1}},
        {"a full row then LF leaves an empty row", eighty + "\ny", {eighty, "", "y"}, {1, 2}},
        {"other bytes are characters", "\x01\xDB\x1B", {"\x01\xDB\x1B"}, {3, 0}},
        {"row 25 is the last: LF there scrolls",
         numberedLines(26),
         [] {
             std::vector<std::string> rows;
             for (int i = 1; i <= 25; ++i) rows.push_back(std::to_string(i));
             return rows;
         }(),
         {2, 24}},
        {"the last cell wraps and scrolls", numberedLines(25) + std::string(78, '#'),
         [] {
             std::vector<std::string> rows;
             for (int i = 1; i < 24; ++i) rows.push_back(std::to_string(i));
             rows.push_back("24" + std::string(78, '#'));
             return rows;
         }(),
         {0, 24}},
    };
    for (const Case& c : cases) {
        platform::bootMachine();
        platform::consoleWrite(c.text);
        EXPECT_EQ(screenRows(), c.rows) << c.what;
        EXPECT_EQ(cursor(), c.cursor) << c.what;
    }
}

// The teletype writes the character alone: it shows in the attribute its
// cell has, and a row scrolled in takes that of the screen's last cell.
TEST_F(ConsoleTest, CharactersKeepTheirCellsAttributeAndANewRowTakesTheLastCells)
{
    platform::TextPage& text = platform::state().vga.text;
    text.fill(0x1E);  // yellow on blue, every character 1Eh
    platform::consoleWrite("a\n");
    EXPECT_EQ(text[0], 'a');
    EXPECT_EQ(text[1], 0x1E);
    const std::size_t bottom = (kTextRows - 1) * kTextColumns * 2;
    text[bottom + kTextColumns * 2 - 1] = 0x4F;  // white on red in the last cell
    platform::consoleWrite(numberedLines(25));  // scrolls
    EXPECT_EQ(text[bottom + 4], ' ') << "the row scrolled in is blank";
    EXPECT_EQ(text[bottom + 5], 0x4F);
    EXPECT_EQ(text[bottom - 1], 0x4F) << "the row above is the one that was last";
}

TEST_F(ConsoleTest, ModeSetClearsTheScreenAndHomesTheCursor)
{
    platform::consoleWrite("C:\\>dir\nsomething");
    setMode(0x03);
    EXPECT_EQ(platform::state().vga.text, platform::blankTextPage());
    EXPECT_EQ(cursor(), (Cursor{0, 0}));
}

// In the graphics mode the teletype draws each character into video memory
// through the BIOS's 8x8 face, 40 cells to a row and 25 rows, in colour 7 on
// colour 0, the cell written whole; the text screen stays as it was.
TEST_F(ConsoleTest, GraphicsModeDrawsCharactersIntoThePictureInEightByEightCells)
{
    setMode(0x13);
    const auto vga = platform::state().vga.memory.begin();
    std::fill(vga, vga + 64000, std::uint8_t{0x55});
    const auto cell = [&](int column, int row) {
        std::vector<std::uint8_t> dots;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) dots.push_back(vga[(row * 8 + y) * 320 + column * 8 + x]);
        return dots;
    };
    platform::consoleWrite("A \n" + std::string(41, 'A'));
    const std::vector<std::uint8_t> a = cell(0, 0);
    EXPECT_TRUE(std::ranges::all_of(a, [](std::uint8_t v) { return v == 0 || v == 7; }));
    EXPECT_GT(std::ranges::count(a, 7), 12) << "A has ink";
    EXPECT_EQ(cell(1, 0), std::vector<std::uint8_t>(64, 0)) << "a space is a cell of colour 0";
    EXPECT_EQ(cell(2, 0), std::vector<std::uint8_t>(64, 0x55)) << "the picture beside is kept";
    EXPECT_EQ(cell(39, 1), a);
    EXPECT_EQ(cell(0, 2), a) << "the 41st character wraps";
    EXPECT_EQ(cursor(), (Cursor{1, 2}));
    EXPECT_EQ(platform::state().vga.text, platform::blankTextPage());

    platform::consoleWrite(numberedLines(24));  // to row 25, then a scroll
    EXPECT_EQ(cell(0, 0), a) << "row 2 moved up a row";
    EXPECT_EQ(cell(0, 1), a) << "and row 3";
    EXPECT_EQ(cell(5, 24), std::vector<std::uint8_t>(64, 0)) << "the row scrolled in is colour 0";
    EXPECT_EQ(cursor(), (Cursor{2, 24}));
}

}  // namespace
