// The display's recording on either host: from the start (DEMO_RECORD), or
// turned on and off in the window (Ctrl+F7). One recording at a time; each
// frame the monitor completes goes into it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine_state.h"

namespace platform {

bool isRecording();
// Starts recording into `path`; the line to tell the user ("recording to PATH").
std::string startRecording(const std::string& path);
// Ends the recording and writes it; the line to tell the user ("recording
// saved: PATH", or that it could not be written).
struct RecordingEnd {
    bool written;
    std::string message;
};
RecordingEnd stopRecording();
// The hosts' hook for each frame the monitor completes.
void recordShownFrame();

// The frame the monitor has just completed as a recording keeps it, and
// the machine time it began (what recordShownFrame records): for a program
// of a show, whose frames the runner records.
struct FrameToRecord {
    const DisplayFrame& frame;
    std::uint64_t atNs;
};
FrameToRecord frameToRecord();
// A frame another process's machine completed at `atNs`, into the recording
// going on (none: nothing happens).
void recordFrame(const DisplayFrame& frame, std::uint64_t atNs);

}  // namespace platform
