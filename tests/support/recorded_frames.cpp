#include "support/recorded_frames.h"

#include "platform/machine.h"
#include "platform/vga_timing.h"
#include "support/snapshot.h"

std::vector<std::uint64_t> timesBetweenFrames(std::uint64_t fromMs, std::uint64_t toMs, std::size_t count)
{
    std::vector<std::uint64_t> times;
    for (std::uint64_t ms = fromMs; ms < toMs && times.size() < count; ms += 97) {
        for (std::uint64_t t = ms; t < ms + 15; ++t) {
            const std::uint64_t ns = t * platform::kNsPerMs;
            const std::uint64_t frame = platform::frameAt(ns);
            if (ns >= platform::rowStartNs(frame, 199) && platform::frameStartNs(frame + 1) - ns > 500'000) {
                times.push_back(t);
                break;
            }
        }
    }
    return times;
}

std::string snapshotsAt(const std::vector<std::uint64_t>& times, const std::filesystem::path& dir)
{
    std::string snapshots;
    for (const std::uint64_t t : times) snapshots += std::to_string(t) + ":" + (dir / (std::to_string(t) + ".png")).string() + " ";
    return snapshots;
}

std::vector<std::uint64_t> timesUnlikeSnapshots(const platform::ReadRecording& recording,
                                                const std::vector<std::uint64_t>& times, const std::filesystem::path& dir)
{
    std::vector<std::uint64_t> unlike;
    for (const std::uint64_t t : times) {
        // The frame the recording shows at t: the last to start by then.
        const platform::RecordedFrame* shown = nullptr;
        for (const auto& frame : recording.frames)
            if (frame.startMs <= t) shown = &frame;
        if (!shown || shown->rgb != readSnapshot(dir / (std::to_string(t) + ".png"))) unlike.push_back(t);
    }
    return unlike;
}
