// The display's recording on either host: from the start (DEMO_RECORD), or
// turned on and off in the window (Ctrl+F7). One recording at a time; each
// frame the monitor completes goes into it.
#pragma once

#include <string>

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

}  // namespace platform
