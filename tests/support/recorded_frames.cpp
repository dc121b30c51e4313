#include "support/recorded_frames.h"

#include "platform/machine.h"
#include "platform/vga_timing.h"

std::vector<std::uint64_t> timesBetweenFrames(std::uint64_t fromMs, std::uint64_t toMs, std::size_t count)
{
    std::vector<std::uint64_t> times;
    for (std::uint64_t ms = fromMs; ms < toMs && times.size() < count; ms += 97) {
        for (std::uint64_t t = ms; t < ms + 15; ++t) {
            const std::uint64_t ns = t * platform::kNsPerMs;
            const std::uint64_t intoFrame = ns % platform::kFrameNs;
            if (intoFrame >= platform::rowStartNs(0, 199) && platform::kFrameNs - intoFrame > 500'000) {
                times.push_back(t);
                break;
            }
        }
    }
    return times;
}

const platform::RecordedFrame* frameAt(const platform::ReadRecording& recording, std::uint64_t ms)
{
    const platform::RecordedFrame* shown = nullptr;
    for (const auto& frame : recording.frames)
        if (frame.startMs <= ms) shown = &frame;
    return shown;
}
