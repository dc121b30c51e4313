#include "platform/host_recording.h"

#include <memory>

#include "platform/machine.h"
#include "platform/recording.h"
#include "platform/vga_timing.h"

namespace platform {

namespace {

// Reached from the exit handlers, so it must outlive every static destructor.
std::unique_ptr<Recording>& current()
{
    static auto* recording = new std::unique_ptr<Recording>;
    return *recording;
}

std::string joined(const std::vector<std::string>& files)
{
    std::string text;
    for (const std::string& file : files) text += (text.empty() ? "" : ", ") + file;
    return text;
}

}  // namespace

bool isRecording() { return current() != nullptr; }

std::string startRecording(const std::string& path)
{
    current() = std::make_unique<Recording>(path);
    return "recording to " + path;
}

RecordingEnd stopRecording()
{
    std::unique_ptr<Recording> recording = std::move(current());
    if (!recording) return {true, ""};
    const bool written = recording->finish();
    const std::vector<std::string> files = recording->files();
    if (files.empty()) return {true, "recording: no frame was shown, nothing saved"};
    return {written, (written ? "recording saved: " : "recording: cannot write ") + joined(files)};
}

// The frame the beam has just finished, timed by its start on the display's
// own clock, so that the frames are exactly 1/70.086 s apart whenever the
// host got to look at them.
void recordShownFrame()
{
    if (!current()) return;
    const std::uint64_t finished = state().monitor.frame - 1;
    const DisplayFrame& frame = shownFrame();
    current()->add(frame.pixels(), frame.width, frame.height, finished * kFrameNs);
}

}  // namespace platform
