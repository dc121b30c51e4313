// In the browser the page records nothing itself: DEMO_RECORD is a native
// setting, and a tab is recorded by the browser's own screen capture.
#include "platform/host_recording.h"

namespace platform {

bool isRecording() { return false; }

std::string startRecording(const std::string& path)
{
    return "recording: not in the browser, " + path + " is not written";
}

RecordingEnd stopRecording() { return {true, ""}; }

void recordShownFrame() {}

}  // namespace platform
