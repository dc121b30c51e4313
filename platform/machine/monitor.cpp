// The monitor's beam: row r of frame f is taken at rowStartNs(f, r), from
// video memory and the DAC as they stand at the first safe point after it.
// Rows are kept as indices and a DAC, or in text mode as a character row,
// and painted when the glass is looked at.
#include "platform/machine/monitor.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/machine/text_font.h"
#include "platform/machine/vga.h"
#include "platform/vga_timing.h"

namespace platform {

namespace {

inline constexpr std::uint64_t kRows = kFrameHeight;
inline constexpr int kCellHeight = 16;
inline constexpr int kRowsPerCharacterRow = kCellHeight / static_cast<int>(kLinesPerRow);
// The cursor is the cell's scanlines 13 and 14 in the foreground colour,
// lit for 8 frames of every 16; blinking characters (attribute bit 7) are
// lit for 16 of every 32.
inline constexpr int kCursorFirstLine = 13;
inline constexpr int kCursorLastLine = 14;
inline constexpr std::uint64_t kCursorBlinkFrames = 16;
inline constexpr std::uint64_t kCharacterBlinkFrames = 32;

// A text row as the monitor keeps it, at the start of the row's indices.
inline constexpr std::size_t kCellBytes = kTextColumns * 2;
inline constexpr std::size_t kCursorColumnAt = kCellBytes;
inline constexpr std::size_t kLitAt = kCellBytes + 1;
inline constexpr std::size_t kPaletteAt = kLitAt + 1;
inline constexpr std::uint8_t kNoCursor = 0xFF;
inline constexpr std::uint8_t kCursorLit = 1;
inline constexpr std::uint8_t kBlinkingLit = 2;
static_assert(kPaletteAt + 16 <= kFrameWidth, "a text row fits in a row of indices");

// A text cell is 9 dots wide: the glyph's 8, then a ninth that is the
// background, or for the line-drawing characters C0h..DFh a copy of the
// eighth, so that their lines join.
inline constexpr int kCellDots = 9;
inline constexpr std::uint8_t kFirstLineDrawing = 0xC0, kLastLineDrawing = 0xDF;

// The position after every row whose time is at most nowNs, counted in rows
// from the first row of frame 0.
std::uint64_t rowsDueBy(std::uint64_t nowNs)
{
    const std::uint64_t line = lineAt(nowNs);
    const std::uint64_t intoFrame = std::min(line % kLinesPerFrame / kLinesPerRow, kRows - 1);
    return line / kLinesPerFrame * kRows + intoFrame + 1;
}

bool showsGraphics(const VgaState& vga) { return vga.mode == VideoMode::Graphics && vga.refreshOn; }
bool showsText(const VgaState& vga) { return vga.mode == VideoMode::Text && vga.refreshOn; }

std::uint8_t litInFrame(std::uint64_t frame)
{
    std::uint8_t lit = 0;
    if (frame % kCursorBlinkFrames < kCursorBlinkFrames / 2) lit |= kCursorLit;
    if (frame % kCharacterBlinkFrames < kCharacterBlinkFrames / 2) lit |= kBlinkingLit;
    return lit;
}

// The character row that monitor row `row` crosses, as a text row is kept.
void takeTextRow(const VgaState& vga, std::size_t row, std::uint8_t lit, std::uint8_t* out)
{
    const std::size_t characterRow = row / kRowsPerCharacterRow;
    const auto cells = vga.text.begin() + static_cast<std::ptrdiff_t>(characterRow * kCellBytes);
    std::copy(cells, cells + static_cast<std::ptrdiff_t>(kCellBytes), out);
    const bool cursorHere = vga.cursorCell / kTextColumns == characterRow;
    out[kCursorColumnAt] = cursorHere ? static_cast<std::uint8_t>(vga.cursorCell % kTextColumns) : kNoCursor;
    // The blink's phase only where it shows, so that a row it leaves as it
    // was is not painted again: the cursor's row, a row of blinking characters.
    bool blinking = false;
    for (std::size_t attribute = 1; attribute < kCellBytes; attribute += 2) blinking |= (cells[attribute] & 0x80) != 0;
    out[kLitAt] = static_cast<std::uint8_t>(lit & ((cursorHere ? kCursorLit : 0) | (blinking ? kBlinkingLit : 0)));
    std::copy(vga.attributePalette.begin(), vga.attributePalette.end(), out + kPaletteAt);
}

// Whether `kept` and `now` (as long) differ: compared whole, with no early
// exit, so that the compiler compares sixteen bytes at a time (a browser's
// WebAssembly compares byte by byte otherwise). The monitor compares a DAC
// at every row it takes and every row of video memory when it is looked at.
bool differ(std::span<const std::uint8_t> kept, std::span<const std::uint8_t> now)
{
    std::uint8_t difference = 0;
    for (std::size_t i = 0; i < now.size(); ++i) difference |= static_cast<std::uint8_t>(kept[i] ^ now[i]);
    return difference != 0;
}

// Rows first..last of frame `frame`.
void takeRows(MonitorState& monitor, const VgaState& vga, std::uint64_t frame, std::size_t first, std::size_t last)
{
    const bool graphics = showsGraphics(vga);
    const bool text = showsText(vga);
    if ((graphics || text) && differ(monitor.dacs[monitor.lastDac], vga.dac)) {
        monitor.lastDac = static_cast<std::uint8_t>((monitor.lastDac + 1) % MonitorState::kDacSlots);
        monitor.dacs[monitor.lastDac] = vga.dac;
    }
    if (text) {
        for (std::size_t r = first; r <= last; ++r)
            takeTextRow(vga, r, litInFrame(frame), monitor.indices.data() + r * kFrameWidth);
    } else {
        std::copy(vga.memory.begin() + static_cast<std::ptrdiff_t>(first * kFrameWidth),
                  vga.memory.begin() + static_cast<std::ptrdiff_t>((last + 1) * kFrameWidth),
                  monitor.indices.begin() + static_cast<std::ptrdiff_t>(first * kFrameWidth));
    }
    for (std::size_t r = first; r <= last; ++r) {
        monitor.rowDac[r] = monitor.lastDac;
        monitor.rowBlank[r] = !graphics && !text;
        monitor.rowText[r] = text;
    }
}

std::uint8_t level(std::uint8_t v) { return static_cast<std::uint8_t>(v << 2 | v >> 4); }  // 6 bits to 8

void setSize(DisplayFrame& picture, bool text)
{
    picture.width = text ? kTextFrameWidth : kFrameWidth;
    picture.height = text ? kTextFrameHeight : kFrameHeight;
}

// The scanlines of the picture that monitor row `row` covers: one in a
// 320x200 picture, two in a 720x400 one.
std::uint8_t* scanline(DisplayFrame& picture, std::size_t row, std::size_t line = 0)
{
    const std::size_t lines = picture.height == kTextFrameHeight ? kLinesPerRow : 1;
    return picture.rgb.data() + (row * lines + line) * static_cast<std::size_t>(picture.width) * 3;
}

void copyFirstScanline(DisplayFrame& picture, std::size_t row)
{
    if (picture.height != kTextFrameHeight) return;
    const std::size_t bytes = static_cast<std::size_t>(picture.width) * 3;
    std::copy_n(scanline(picture, row), bytes, scanline(picture, row, 1));
}

void paintBlankRow(DisplayFrame& picture, std::size_t row)
{
    std::fill_n(scanline(picture, row), static_cast<std::size_t>(picture.width) * 3, std::uint8_t{0});
    copyFirstScanline(picture, row);
}

using Colours = std::array<std::array<std::uint8_t, 3>, 256>;

// A DAC's 256 entries as 8-bit red, green, blue.
void makeColours(const std::array<std::uint8_t, 768>& dac, Colours& colours)
{
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = {level(dac[i * 3]), level(dac[i * 3 + 1]), level(dac[i * 3 + 2])};
}

// `pixels` in `colours`; in a 720x400 picture dot d of the line shows pixel
// d * 4 / 9.
void paintGraphicsRow(DisplayFrame& picture, std::size_t row, const std::uint8_t* pixels, const Colours& colours)
{
    std::uint8_t* out = scanline(picture, row);
    if (picture.width == kFrameWidth) {
        for (const std::uint8_t* p = pixels; p != pixels + kFrameWidth; ++p, out += 3) std::memcpy(out, colours[*p].data(), 3);
        return;
    }
    for (int dot = 0; dot < picture.width; ++dot, out += 3)
        std::memcpy(out, colours[pixels[dot * kFrameWidth / picture.width]].data(), 3);
    copyFirstScanline(picture, row);
}

// The two scanlines of a text row through the font, the attribute palette
// and the DAC.
void paintTextRow(DisplayFrame& picture, std::size_t row, const std::uint8_t* kept, const Colours& colours)
{
    const auto colour = [&](int c) { return colours[kept[kPaletteAt + static_cast<std::size_t>(c)] & 0x3F].data(); };
    for (std::size_t line = 0; line < kLinesPerRow; ++line) {
        const std::size_t glyphLine = (row * kLinesPerRow + line) % kCellHeight;
        const bool cursorLine = glyphLine >= kCursorFirstLine && glyphLine <= kCursorLastLine &&
                                (kept[kLitAt] & kCursorLit) != 0;
        std::uint8_t* out = scanline(picture, row, line);
        for (std::size_t column = 0; column < kTextColumns; ++column) {
            const std::uint8_t character = kept[column * 2];
            const std::uint8_t attribute = kept[column * 2 + 1];
            const bool hidden = (attribute & 0x80) != 0 && (kept[kLitAt] & kBlinkingLit) == 0;
            unsigned bits = hidden ? 0u : kTextFont[character * std::size_t{kCellHeight} + glyphLine];
            bits <<= 1;  // the ninth dot
            if (character >= kFirstLineDrawing && character <= kLastLineDrawing) bits |= bits >> 1 & 1;
            if (cursorLine && kept[kCursorColumnAt] == column) bits = 0x1FF;
            const std::uint8_t* fg = colour(attribute & 0x0F);
            const std::uint8_t* bg = colour(attribute >> 4 & 0x07);
            for (int dot = kCellDots - 1; dot >= 0; --dot, out += 3) std::memcpy(out, (bits >> dot & 1) != 0 ? fg : bg, 3);
        }
    }
}

}  // namespace

bool monitorPicture(const MonitorState& monitor, GlassPainting& painting, DisplayFrame& picture)
{
    const bool text = std::any_of(monitor.rowText.begin(), monitor.rowText.end(), [](bool t) { return t; });
    if (!painting.painted || text != painting.text) {
        painting.painted = false;
        painting.tableMade.fill(false);
    }
    setSize(picture, text);
    MonitorState& kept = painting.kept;
    bool changed = false;
    std::array<bool, MonitorState::kDacSlots> slotChecked{};
    for (std::size_t r = 0; r < kRows; ++r) {
        const std::size_t slot = monitor.rowDac[r];
        const bool throughDac = !monitor.rowBlank[r];  // graphics and text rows alike
        if (throughDac && !slotChecked[slot] && (!painting.tableMade[slot] || differ(kept.dacs[slot], monitor.dacs[slot]))) {
            kept.dacs[slot] = monitor.dacs[slot];
            makeColours(kept.dacs[slot], painting.colours[slot]);
            painting.tableMade[slot] = true;
            for (std::size_t k = 0; k < kRows; ++k)
                if (kept.rowDac[k] == slot) painting.stale[k] = true;
        }
        if (throughDac) slotChecked[slot] = true;
        const auto at = static_cast<std::ptrdiff_t>(r * kFrameWidth);
        const auto rowBytes = static_cast<std::ptrdiff_t>(kFrameWidth);
        if (painting.painted && !painting.stale[r] && kept.rowBlank[r] == monitor.rowBlank[r] && kept.rowText[r] == monitor.rowText[r] &&
            (!throughDac || kept.rowDac[r] == slot) &&
            !differ(std::span(kept.indices).subspan(r * kFrameWidth, kFrameWidth),
                    std::span(monitor.indices).subspan(r * kFrameWidth, kFrameWidth)))
            continue;
        changed = true;
        const std::uint8_t* row = monitor.indices.data() + r * kFrameWidth;
        if (monitor.rowBlank[r]) paintBlankRow(picture, r);
        else if (monitor.rowText[r]) paintTextRow(picture, r, row, painting.colours[slot]);
        else paintGraphicsRow(picture, r, row, painting.colours[slot]);
        std::copy(monitor.indices.begin() + at, monitor.indices.begin() + at + rowBytes, kept.indices.begin() + at);
        kept.rowDac[r] = static_cast<std::uint8_t>(slot);
        kept.rowBlank[r] = monitor.rowBlank[r];
        kept.rowText[r] = monitor.rowText[r];
        painting.stale[r] = false;
    }
    changed = changed || !painting.painted;
    painting.painted = true;
    painting.text = text;
    return changed;
}

void videoPicture(const VgaState& vga, DisplayFrame& picture)
{
    setSize(picture, showsText(vga));
    std::array<std::uint8_t, kFrameWidth> kept{};
    std::array<std::array<std::uint8_t, 3>, 256> colours{};
    makeColours(vga.dac, colours);
    for (std::size_t r = 0; r < kRows; ++r) {
        if (showsText(vga)) {
            takeTextRow(vga, r, kCursorLit | kBlinkingLit, kept.data());
            paintTextRow(picture, r, kept.data(), colours);
        } else if (showsGraphics(vga)) {
            paintGraphicsRow(picture, r, vga.memory.data() + r * kFrameWidth, colours);
        } else {
            paintBlankRow(picture, r);
        }
    }
}

bool monitorScan(MonitorState& monitor, const VgaState& vga, std::uint64_t nowNs)
{
    const std::uint64_t from = monitor.frame * kRows + monitor.row;
    const std::uint64_t to = rowsDueBy(nowNs);
    if (to <= from) return false;
    if (to - from >= kRows) {
        // The beam has passed every row since: the rows from its place on
        // last in the frame before the one it is in.
        const auto at = static_cast<std::size_t>(to % kRows);
        takeRows(monitor, vga, to / kRows - 1, at, kRows - 1);
        if (at > 0) takeRows(monitor, vga, to / kRows, 0, at - 1);
    } else if (monitor.row + (to - from) <= kRows) {
        takeRows(monitor, vga, monitor.frame, monitor.row, static_cast<std::size_t>(monitor.row + (to - from) - 1));
    } else {
        takeRows(monitor, vga, monitor.frame, monitor.row, kRows - 1);
        takeRows(monitor, vga, monitor.frame + 1, 0, static_cast<std::size_t>(to % kRows - 1));
    }
    const bool frameDone = to / kRows > monitor.frame;
    monitor.frame = to / kRows;
    monitor.row = static_cast<std::uint16_t>(to % kRows);
    return frameDone;
}

std::uint64_t monitorNextRowNs(const MonitorState& monitor) { return rowStartNs(monitor.frame, monitor.row); }

std::uint64_t monitorNextFrameNs(const MonitorState& monitor)
{
    return frameStartNs(monitor.frame + (monitor.row == 0 ? 0 : 1));
}

std::uint64_t monitorNextBlinkNs(const MonitorState& monitor, const VgaState& vga)
{
    if (!showsText(vga)) return UINT64_MAX;
    std::uint64_t frame = monitor.frame + (monitor.row == 0 ? 0 : 1);
    const std::uint8_t lit = litInFrame(frame == 0 ? 0 : frame - 1);
    while (litInFrame(frame) == lit) ++frame;
    return frameStartNs(frame + 1);
}

}  // namespace platform
