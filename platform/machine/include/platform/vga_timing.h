// Mode 13h's timing on the VGA: 449 lines of 31.78 us a frame (70.086 Hz),
// 400 of them displayed (each of the 200 rows twice), the vertical retrace
// on lines 412 and 413. Pure functions of the machine time.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint64_t kLineNs = 31'778;            // 31.78 us per line
inline constexpr std::uint64_t kLinesPerFrame = 449;        // 70.086 Hz
inline constexpr std::uint64_t kFrameNs = kLineNs * kLinesPerFrame;
inline constexpr std::uint64_t kDisplayedLines = 400;
inline constexpr std::uint64_t kLinesPerRow = 2;            // 200 rows, each scanned twice
inline constexpr std::uint64_t kRetraceFirstLine = 412;     // vertical retrace: lines 412, 413
inline constexpr std::uint64_t kRetraceEndLine = 414;
inline constexpr std::uint64_t kLineDisplayNs = 25'422;     // 640 of 800 dot clocks

inline constexpr std::uint8_t kStatusDisplayOff = 0x01;     // port 3DAh's bits
inline constexpr std::uint8_t kStatusRetrace = 0x08;

std::uint8_t vgaStatus(std::uint64_t nowNs);                // port 3DAh
std::uint64_t vgaNextStatusChange(std::uint64_t nowNs);
std::uint64_t vgaNextRetraceChange(std::uint64_t nowNs);  // bit 3 alone
// The shortest time between two changes of the status port: a line's blank.
inline constexpr std::uint64_t kShortestStatusNs = kLineNs - kLineDisplayNs;

// When the beam reaches row `row` (0..199) of frame `frame`.
constexpr std::uint64_t rowStartNs(std::uint64_t frame, std::uint64_t row)
{
    return frame * kFrameNs + row * kLinesPerRow * kLineNs;
}

}  // namespace platform
