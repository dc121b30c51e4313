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
    const Written written = recording->finish();
    const std::vector<std::string> files = recording->files();
    if (files.empty()) return {true, "recording: no frame was shown, nothing saved"};
    if (!written) return {false, "recording: cannot write " + joined(files) + ": " + written.failure};
    return {true, "recording saved: " + joined(files)};
}

// The frame the beam has just finished, timed by its start on the display's
// own clock, so that the frames are 1/70.086 s apart to the nanosecond whenever the
// host got to look at them. While the text screen shows nothing but its
// cursor (the one a program boots into, or leaves blank), a black frame of
// the graphics mode's size stands for it, so that a recording of a program
// in the graphics mode stays one file of its size from the display's start.
FrameToRecord frameToRecord()
{
    static const auto* black = new DisplayFrame{};  // made when first needed, not carried in the program's file
    const std::uint64_t atNs = frameStartNs(state().monitor.frame - 1);
    const DisplayFrame& frame = shownFrame();
    if (frame.width != kFrameWidth && state().vga.text == blankTextPage()) return {*black, atNs};
    return {frame, atNs};
}

void recordFrame(const DisplayFrame& frame, std::uint64_t atNs)
{
    if (current()) current()->add(frame.pixels(), frame.width, frame.height, atNs);
}

void recordShownFrame()
{
    if (!current()) return;
    const FrameToRecord shown = frameToRecord();
    recordFrame(shown.frame, shown.atNs);
}

}  // namespace platform
