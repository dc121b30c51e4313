// Recordings of the display: every frame the monitor completes, timed by the
// machine's clock (70.086 frames a second in mode 13h), kept as a lossless
// animated WebP, which browsers and common players open and which decodes
// back to exactly the pixels that were shown.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/atomic_file.h"

namespace platform {

// One recording into `path`. Frames are encoded on a thread of its own, so
// the machine goes on while they are; a run that makes frames faster than
// they can be encoded waits for the encoder.
//
// A frame of another size than the frames before it ends the file there
// and goes on into a new one beside it: "tileroll.webp" continues in
// "tileroll-2.webp", then "tileroll-3.webp".
class Recording {
public:
    explicit Recording(std::string path);
    ~Recording();  // finishes the recording, as finish() does
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // The frame the monitor completed at machine time `atNs`: width x height
    // pixels of 8-bit red, green, blue, rows top to bottom. It is shown until
    // the next frame's time; a frame the same as the one before it only makes
    // that one last longer.
    void add(std::span<const std::uint8_t> rgb, int width, int height, std::uint64_t atNs);

    // Ends the last frame one refresh after it began and writes the files.
    // Each file is written whole or not at all; the failure of the first one
    // that is not (a recording with no frame writes none).
    Written finish();

    // Every file the recording has written or is writing, in order.
    std::vector<std::string> files() const;

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
};

// A recording read back: each frame's pixels (8-bit RGB) and its start, in
// milliseconds from the first. Empty (and width and height 0) when the file
// cannot be read as an animated WebP.
struct RecordedFrame {
    std::uint32_t startMs;
    std::vector<std::uint8_t> rgb;
};
struct ReadRecording {
    int width = 0;
    int height = 0;
    std::vector<RecordedFrame> frames;
    std::uint32_t endMs = 0;  // when the last frame ends (0: one frame, a still picture)
};
ReadRecording readRecording(const std::string& path);

}  // namespace platform
