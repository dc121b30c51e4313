// Mode 13h's timing on the VGA, kept exact in dots of its 25.175 MHz dot
// clock: a line is 800 dots (31 777.557 ns), 640 of them displayed; a frame
// is 449 lines (70.086 Hz), 400 of them displayed (each of the 200 rows
// twice), the vertical retrace on lines 412 and 413. The machine's clock
// counts whole nanoseconds: an event falls on the first nanosecond at or
// after its exact time, so no rounding adds up from line to line. Pure
// functions of the machine time.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint64_t kDotClockHz = 25'175'000;
inline constexpr std::uint64_t kDotsPerLine = 800;
inline constexpr std::uint64_t kDisplayedDots = 640;
inline constexpr std::uint64_t kLinesPerFrame = 449;
inline constexpr std::uint64_t kDisplayedLines = 400;
inline constexpr std::uint64_t kLinesPerRow = 2;            // 200 rows, each scanned twice
inline constexpr std::uint64_t kRetraceFirstLine = 412;     // vertical retrace: lines 412, 413
inline constexpr std::uint64_t kRetraceEndLine = 414;

// 40 000 ns are 1007 dots exactly (25.175 MHz = 1007 / 40 000 ns).
inline constexpr std::uint64_t kDotsPerPeriod = 1007;
inline constexpr std::uint64_t kNsPerPeriod = 40'000;
static_assert(kDotClockHz * kNsPerPeriod == kDotsPerPeriod * 1'000'000'000);

// The dot the beam is in at `ns` (since the first dot of frame 0).
constexpr std::uint64_t dotAt(std::uint64_t ns)
{
    return ns / kNsPerPeriod * kDotsPerPeriod + ns % kNsPerPeriod * kDotsPerPeriod / kNsPerPeriod;
}

// The first nanosecond of dot `dot`.
constexpr std::uint64_t dotStartNs(std::uint64_t dot)
{
    return dot / kDotsPerPeriod * kNsPerPeriod + (dot % kDotsPerPeriod * kNsPerPeriod + kDotsPerPeriod - 1) / kDotsPerPeriod;
}

// Lines counted from the first of frame 0.
constexpr std::uint64_t lineAt(std::uint64_t ns) { return dotAt(ns) / kDotsPerLine; }
constexpr std::uint64_t lineStartNs(std::uint64_t line) { return dotStartNs(line * kDotsPerLine); }

constexpr std::uint64_t frameAt(std::uint64_t ns) { return lineAt(ns) / kLinesPerFrame; }
constexpr std::uint64_t frameStartNs(std::uint64_t frame) { return lineStartNs(frame * kLinesPerFrame); }

inline constexpr std::uint8_t kStatusDisplayOff = 0x01;     // port 3DAh's bits
inline constexpr std::uint8_t kStatusRetrace = 0x08;

std::uint8_t vgaStatus(std::uint64_t nowNs);                // port 3DAh
std::uint64_t vgaNextStatusChange(std::uint64_t nowNs);
std::uint64_t vgaNextRetraceChange(std::uint64_t nowNs);  // bit 3 alone
// The shortest time between two changes of the status port: a line's blank.
inline constexpr std::uint64_t kShortestStatusNs = (kDotsPerLine - kDisplayedDots) * kNsPerPeriod / kDotsPerPeriod;

// When the beam reaches row `row` (0..199) of frame `frame`.
constexpr std::uint64_t rowStartNs(std::uint64_t frame, std::uint64_t row)
{
    return lineStartNs(frame * kLinesPerFrame + row * kLinesPerRow);
}

}  // namespace platform
