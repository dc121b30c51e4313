// The monitor's beam: row r of frame f is taken at rowStartNs(f, r), from
// video memory and the DAC as they stand at the first safe point after it.
// Rows are kept as indices and a DAC, and painted when the glass is looked at.
#include "platform/machine/monitor.h"

#include <algorithm>

#include "platform/vga_timing.h"

namespace platform {

namespace {

inline constexpr std::uint64_t kRows = kFrameHeight;

// The position after every row whose time is at most nowNs, counted in rows
// from the first row of frame 0.
std::uint64_t rowsDueBy(std::uint64_t nowNs)
{
    const std::uint64_t frame = nowNs / kFrameNs;
    const std::uint64_t intoFrame = std::min(nowNs % kFrameNs / (kLinesPerRow * kLineNs), kRows - 1);
    return frame * kRows + intoFrame + 1;
}

void takeRows(MonitorState& monitor, const VgaState& vga, std::size_t first, std::size_t last)
{
    const bool blank = vga.mode != VideoMode::Graphics || !vga.refreshOn;
    if (!blank && monitor.dacs[monitor.lastDac] != vga.dac) {
        monitor.lastDac = static_cast<std::uint8_t>((monitor.lastDac + 1) % MonitorState::kDacSlots);
        monitor.dacs[monitor.lastDac] = vga.dac;
    }
    std::copy(vga.memory.begin() + static_cast<std::ptrdiff_t>(first * kFrameWidth),
              vga.memory.begin() + static_cast<std::ptrdiff_t>((last + 1) * kFrameWidth),
              monitor.indices.begin() + static_cast<std::ptrdiff_t>(first * kFrameWidth));
    for (std::size_t r = first; r <= last; ++r) {
        monitor.rowDac[r] = monitor.lastDac;
        monitor.rowBlank[r] = blank;
    }
}

// Row `row` of a picture: `pixels` through `dac`, its 6-bit levels widened to 8 bits.
void paintRow(DisplayFrame& picture, std::size_t row, const std::uint8_t* pixels,
              const std::array<std::uint8_t, 768>* dac)
{
    auto out = picture.rgb.begin() + static_cast<std::ptrdiff_t>(row * kFrameWidth * 3);
    if (!dac) {
        std::fill_n(out, kFrameWidth * 3, std::uint8_t{0});
        return;
    }
    const auto level = [](std::uint8_t v) { return static_cast<std::uint8_t>(v << 2 | v >> 4); };
    for (const std::uint8_t* p = pixels; p != pixels + kFrameWidth; ++p) {
        const std::uint8_t* entry = dac->data() + *p * 3;
        *out++ = level(entry[0]);
        *out++ = level(entry[1]);
        *out++ = level(entry[2]);
    }
}

}  // namespace

void monitorPicture(const MonitorState& monitor, DisplayFrame& picture)
{
    for (std::size_t r = 0; r < kRows; ++r)
        paintRow(picture, r, monitor.indices.data() + r * kFrameWidth,
                 monitor.rowBlank[r] ? nullptr : &monitor.dacs[monitor.rowDac[r]]);
}

void videoPicture(const VgaState& vga, DisplayFrame& picture)
{
    const bool blank = vga.mode != VideoMode::Graphics || !vga.refreshOn;
    for (std::size_t r = 0; r < kRows; ++r)
        paintRow(picture, r, vga.memory.data() + r * kFrameWidth, blank ? nullptr : &vga.dac);
}

bool monitorScan(MonitorState& monitor, const VgaState& vga, std::uint64_t nowNs)
{
    const std::uint64_t from = monitor.frame * kRows + monitor.row;
    const std::uint64_t to = rowsDueBy(nowNs);
    if (to <= from) return false;
    if (to - from >= kRows) {
        takeRows(monitor, vga, 0, kRows - 1);  // the beam has passed every row since
    } else if (monitor.row + (to - from) <= kRows) {
        takeRows(monitor, vga, monitor.row, static_cast<std::size_t>(monitor.row + (to - from) - 1));
    } else {
        takeRows(monitor, vga, monitor.row, kRows - 1);
        takeRows(monitor, vga, 0, to % kRows - 1);
    }
    const bool frameDone = to / kRows > monitor.frame;
    monitor.frame = to / kRows;
    monitor.row = static_cast<std::uint16_t>(to % kRows);
    return frameDone;
}

std::uint64_t monitorNextRowNs(const MonitorState& monitor) { return rowStartNs(monitor.frame, monitor.row); }

std::uint64_t monitorNextFrameNs(const MonitorState& monitor)
{
    return (monitor.frame + (monitor.row == 0 ? 0 : 1)) * kFrameNs;
}

}  // namespace platform
