// DOS's console: what a program writes to its standard output or standard
// error, through the run-time library's text mode (LF goes out as CR LF) to
// the BIOS's teletype output (INT 10h AH=0Eh), with DOS's own expansion of
// tabs. The teletype writes on the text screen, keeping each cell's
// attribute, or in the graphics mode draws the character into the picture
// through the BIOS's 8x8 face.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/machine.h"
#include "platform/machine/text_font.h"

namespace platform {

namespace {

inline constexpr int kTabStop = 8;
inline constexpr int kGlyphSize = 8;                          // the graphics mode's cells
inline constexpr int kGraphicsColumns = kFrameWidth / kGlyphSize;  // 40 by 25
inline constexpr std::uint8_t kGraphicsColour = 0x07;         // DOS's console asks for colour 7

int columns(const VgaState& vga) { return vga.mode == VideoMode::Text ? kTextColumns : kGraphicsColumns; }

std::size_t cellAt(int column, int row) { return static_cast<std::size_t>((row * kTextColumns + column) * 2); }

// The screen moves up a row. The new bottom row of the text screen is blank
// in the attribute of the cell at its right end; the graphics mode's is
// colour 0.
void scrollUp(VgaState& vga)
{
    if (vga.mode == VideoMode::Text) {
        TextPage& text = vga.text;
        const auto rowBytes = static_cast<std::ptrdiff_t>(kTextColumns * 2);
        const std::uint8_t attribute = text[cellAt(kTextColumns - 1, kTextRows - 1) + 1];
        std::copy(text.begin() + rowBytes, text.end(), text.begin());
        for (auto cell = text.end() - rowBytes; cell != text.end(); cell += 2) {
            cell[0] = ' ';
            cell[1] = attribute;
        }
        return;
    }
    const auto rowBytes = static_cast<std::ptrdiff_t>(kFrameWidth * kGlyphSize);
    const auto screen = vga.memory.begin() + static_cast<std::ptrdiff_t>(kFrameWidth * kFrameHeight);
    std::copy(vga.memory.begin() + rowBytes, screen, vga.memory.begin());
    std::fill(screen - rowBytes, screen, std::uint8_t{0});
}

void lineFeed(VgaState& vga, BiosState& bios)
{
    if (bios.cursorRow + 1 < kTextRows) ++bios.cursorRow;
    else scrollUp(vga);
}

// The character's cell written whole: the face's dots in the colour, the
// rest in colour 0.
void drawCharacter(VgaState& vga, const BiosState& bios, std::uint8_t c)
{
    for (int y = 0; y < kGlyphSize; ++y) {
        const std::uint8_t bits = kGraphicsFont[static_cast<std::size_t>(c * kGlyphSize + y)];
        const auto row = static_cast<std::size_t>((bios.cursorRow * kGlyphSize + y) * kFrameWidth +
                                                  bios.cursorColumn * kGlyphSize);
        for (int x = 0; x < kGlyphSize; ++x)
            vga.memory[row + static_cast<std::size_t>(x)] = (bits >> (7 - x) & 1) != 0 ? kGraphicsColour : 0;
    }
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
    if (vga.mode == VideoMode::Text) vga.text[cellAt(bios.cursorColumn, bios.cursorRow)] = c;  // its attribute kept
    else drawCharacter(vga, bios, c);
    if (bios.cursorColumn + 1 < columns(vga)) {
        ++bios.cursorColumn;
        return;
    }
    bios.cursorColumn = 0;  // past the last column: on at the start of the next row
    lineFeed(vga, bios);
}

}  // namespace

void consoleWrite(std::string_view text)
{
    MachineState& s = state();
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
    if (s.vga.mode == VideoMode::Text)
        s.vga.cursorCell = static_cast<std::uint16_t>(s.bios.cursorRow * kTextColumns + s.bios.cursorColumn);
}

}  // namespace platform
