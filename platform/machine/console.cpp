// DOS's console on the text screen: what a program writes to its standard
// output or standard error, through the run-time library's text mode (LF
// goes out as CR LF) to the BIOS's teletype output (INT 10h AH=0Eh), with
// DOS's own expansion of tabs.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/machine.h"

namespace platform {

namespace {

inline constexpr int kTabStop = 8;

std::size_t cellAt(int column, int row) { return static_cast<std::size_t>((row * kTextColumns + column) * 2); }

// The screen moves up a row; the new bottom row is blank.
void scrollUp(TextPage& text)
{
    const auto rowBytes = static_cast<std::ptrdiff_t>(kTextColumns * 2);
    std::copy(text.begin() + rowBytes, text.end(), text.begin());
    const TextPage blank = blankTextPage();
    std::copy(blank.end() - rowBytes, blank.end(), text.end() - rowBytes);
}

void lineFeed(VgaState& vga, BiosState& bios)
{
    if (bios.cursorRow + 1 < kTextRows) ++bios.cursorRow;
    else scrollUp(vga.text);
}

void teletype(VgaState& vga, BiosState& bios, std::uint8_t c)
{
    switch (c) {
    case '\a': return;  // the bell: this PC has no speaker
    case '\b':
        if (bios.cursorColumn > 0) --bios.cursorColumn;  // moves back, erases nothing
        return;
    case '\n': return lineFeed(vga, bios);
    case '\r':
        bios.cursorColumn = 0;
        return;
    default: break;
    }
    const std::size_t cell = cellAt(bios.cursorColumn, bios.cursorRow);
    vga.text[cell] = c;
    vga.text[cell + 1] = kTextAttribute;
    if (++bios.cursorColumn < kTextColumns) return;
    bios.cursorColumn = 0;  // past the last column: on at the start of the next row
    lineFeed(vga, bios);
}

}  // namespace

void consoleWrite(std::string_view text)
{
    MachineState& s = state();
    if (s.vga.mode != VideoMode::Text) return;
    for (const char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        if (c == '\t') {
            do teletype(s.vga, s.bios, ' ');
            while (s.bios.cursorColumn % kTabStop != 0);
        } else {
            if (c == '\n') teletype(s.vga, s.bios, '\r');
            teletype(s.vga, s.bios, c);
        }
    }
    // The BIOS moves the cursor on the screen to where its own copy says.
    s.vga.cursorCell = static_cast<std::uint16_t>(s.bios.cursorRow * kTextColumns + s.bios.cursorColumn);
}

}  // namespace platform
