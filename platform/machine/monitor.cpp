// The monitor's beam: row r of frame f is taken at rowStartNs(f, r), from
// video memory and the DAC as they stand at the first safe point after it.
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

}  // namespace

void takeRows(DisplayFrame& frame, const VgaState& vga, std::uint16_t first, std::uint16_t last)
{
    auto out = frame.rgb.begin() + first * kFrameWidth * 3;
    if (vga.mode != VideoMode::Graphics || !vga.refreshOn) {
        std::fill(out, frame.rgb.begin() + (last + 1) * kFrameWidth * 3, std::uint8_t{0});
        return;
    }
    // The 6-bit DAC levels widened to the 8 bits of the picture.
    const auto level = [](std::uint8_t v) { return static_cast<std::uint8_t>(v << 2 | v >> 4); };
    const auto* pixel = vga.memory.data() + first * kFrameWidth;
    const auto* end = vga.memory.data() + (last + 1) * kFrameWidth;
    for (; pixel != end; ++pixel) {
        const std::uint8_t* entry = vga.dac.data() + *pixel * 3;
        *out++ = level(entry[0]);
        *out++ = level(entry[1]);
        *out++ = level(entry[2]);
    }
}

bool monitorScan(MonitorState& monitor, const VgaState& vga, std::uint64_t nowNs)
{
    const std::uint64_t from = monitor.frame * kRows + monitor.row;
    const std::uint64_t to = rowsDueBy(nowNs);
    if (to <= from) return false;
    if (to - from >= kRows) {
        takeRows(monitor.glass, vga, 0, kRows - 1);  // the beam has passed every row since
    } else if (monitor.row + (to - from) <= kRows) {
        takeRows(monitor.glass, vga, monitor.row, static_cast<std::uint16_t>(monitor.row + (to - from) - 1));
    } else {
        takeRows(monitor.glass, vga, monitor.row, kRows - 1);
        takeRows(monitor.glass, vga, 0, static_cast<std::uint16_t>(to % kRows - 1));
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
