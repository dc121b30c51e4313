#include "platform/recording.h"

#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/atomic_file.h"
#include "platform/vga_timing.h"

namespace platform {

namespace {

// Frames waiting for the encoder; the machine waits when this many do.
inline constexpr std::size_t kQueueDepth = 4;
// Lossless effort, measured on ten seconds of tileroll: this one packs a
// frame in about 2 ms, a fifth smaller than the fastest; the most effort
// saves a few per cent more for twice the time.
inline constexpr float kLosslessEffort = 25.0f;
inline constexpr int kLosslessMethod = 2;
// A key frame (one that stands alone) at least every 300 frames, about four
// seconds: the rest only code what changed since the frame before.
inline constexpr int kKeyFrameMax = 300;
inline constexpr int kKeyFrameMin = kKeyFrameMax / 2 + 1;

std::uint32_t elapsedMs(std::uint64_t fromNs, std::uint64_t toNs)
{
    return static_cast<std::uint32_t>((toNs - fromNs + 500'000) / 1'000'000);
}

// "dir/tileroll.webp", part 2: "dir/tileroll-2.webp".
std::string partPath(const std::string& path, int part)
{
    if (part == 1) return path;
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(part) + p.extension().string())).string();
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::vector<std::uint8_t> wholeFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) return bytes;
    std::array<std::uint8_t, 65536> chunk{};
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0;)
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    return bytes;
}

// What the machine's side hands the encoder's thread: a frame to add, or the
// end of the file being written.
struct Command {
    enum Kind : std::uint8_t { Frame, EndFile } kind = Frame;
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    std::uint32_t atMs = 0;
    std::string path;  // EndFile: where the file goes
};

// One file being encoded, on the encoder's thread.
class AnimationFile {
public:
    AnimationFile(int width, int height) : width_(width), height_(height)
    {
        WebPAnimEncoderOptions options;
        WebPAnimEncoderOptionsInit(&options);
        options.kmax = kKeyFrameMax;
        options.kmin = kKeyFrameMin;
        encoder_ = WebPAnimEncoderNew(width, height, &options);
        WebPConfigInit(&config_);
        config_.lossless = 1;
        config_.quality = kLosslessEffort;
        config_.method = kLosslessMethod;
        config_.exact = 1;
        ok_ = encoder_ && WebPPictureInit(&picture_) != 0;
        picture_.use_argb = 1;
        picture_.width = width;
        picture_.height = height;
    }
    ~AnimationFile()
    {
        WebPPictureFree(&picture_);
        if (encoder_) WebPAnimEncoderDelete(encoder_);
    }
    AnimationFile(const AnimationFile&) = delete;
    AnimationFile& operator=(const AnimationFile&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void add(const Command& frame)
    {
        ok_ = ok_ && WebPPictureImportRGB(&picture_, frame.rgb.data(), frame.width * 3) != 0 &&
              WebPAnimEncoderAdd(encoder_, &picture_, static_cast<int>(frame.atMs), &config_) != 0;
    }

    // Empty when the file is written, else why it is not.
    std::string write(std::uint32_t endMs, const std::string& path)
    {
        if (!ok_ || WebPAnimEncoderAdd(encoder_, nullptr, static_cast<int>(endMs), nullptr) == 0)
            return "cannot encode the frames";
        WebPData data;
        WebPDataInit(&data);
        std::string failure;
        if (WebPAnimEncoderAssemble(encoder_, &data) == 0) failure = "cannot encode the frames";
        else {
            try {
                writeFileAtomically(path, std::span(data.bytes, data.size));
            } catch (const FileError& e) {
                failure = e.what();
            }
        }
        WebPDataClear(&data);
        return failure;
    }

private:
    int width_;
    int height_;
    WebPAnimEncoder* encoder_ = nullptr;
    WebPConfig config_{};
    WebPPicture picture_{};
    bool ok_ = false;
};

}  // namespace

struct Recording::Encoder {
    std::string path;

    // The machine's side.
    std::vector<std::string> files;
    std::vector<std::uint8_t> lastRgb;  // the last frame handed on
    int lastWidth = 0;
    int lastHeight = 0;
    std::uint64_t fileStartNs = 0;      // the first frame of the file being written
    std::uint64_t lastFrameNs = 0;      // the last frame added, the same or not
    bool finished = false;

    // Between the two sides.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Command> queue;
    std::string failure;  // why the first file not written was not
    bool stopping = false;

    std::thread thread;

    void hand(Command command)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return queue.size() < kQueueDepth; });
        queue.push_back(std::move(command));
        changed.notify_all();
    }

    void endFile(std::uint64_t endNs)
    {
        hand({Command::EndFile, {}, 0, 0, elapsedMs(fileStartNs, endNs), files.back()});
    }

    void encode()
    {
        std::optional<AnimationFile> file;
        for (;;) {
            Command command;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !queue.empty() || stopping; });
                if (queue.empty()) return;
                command = std::move(queue.front());
                queue.pop_front();
                changed.notify_all();
            }
            if (command.kind == Command::Frame) {
                if (!file) file.emplace(command.width, command.height);
                file->add(command);
            } else {
                const std::string failed = file ? file->write(command.atMs, command.path) : "no frame";
                file.reset();
                std::lock_guard lock(mutex);
                if (failure.empty()) failure = failed;
            }
        }
    }
};

Recording::Recording(std::string path) : encoder_(std::make_unique<Encoder>())
{
    encoder_->path = std::move(path);
    encoder_->thread = std::thread([e = encoder_.get()] { e->encode(); });
}

Recording::~Recording() { finish(); }

void Recording::add(std::span<const std::uint8_t> rgb, int width, int height, std::uint64_t atNs)
{
    Encoder& e = *encoder_;
    if (e.finished || width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return;
    const bool sameSize = !e.files.empty() && width == e.lastWidth && height == e.lastHeight;
    if (sameSize && std::equal(rgb.begin(), rgb.end(), e.lastRgb.begin(), e.lastRgb.end())) {
        e.lastFrameNs = atNs;
        return;
    }
    if (!sameSize) {
        if (!e.files.empty()) e.endFile(atNs);
        e.files.push_back(partPath(e.path, static_cast<int>(e.files.size()) + 1));
        e.fileStartNs = atNs;
    }
    e.lastRgb.assign(rgb.begin(), rgb.end());
    e.lastWidth = width;
    e.lastHeight = height;
    e.lastFrameNs = atNs;
    e.hand({Command::Frame, e.lastRgb, width, height, elapsedMs(e.fileStartNs, atNs), {}});
}

Written Recording::finish()
{
    Encoder& e = *encoder_;
    if (!e.finished) {
        e.finished = true;
        if (!e.files.empty()) e.endFile(frameStartNs(frameAt(e.lastFrameNs) + 1));
        {
            std::lock_guard lock(e.mutex);
            e.stopping = true;
            e.changed.notify_all();
        }
        e.thread.join();
    }
    std::lock_guard lock(e.mutex);
    return {e.failure};
}

std::vector<std::string> Recording::files() const { return encoder_->files; }

ReadRecording readRecording(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = wholeFile(path);
    const WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return {};
    options.color_mode = MODE_RGBA;
    const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(
        WebPAnimDecoderNew(&data, &options), WebPAnimDecoderDelete);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) return {};
    ReadRecording recording{static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height), {}, 0};
    const std::size_t pixels = std::size_t{info.canvas_width} * info.canvas_height;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        std::uint8_t* rgba = nullptr;
        int endMs = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &endMs)) return {};
        RecordedFrame frame{recording.endMs, std::vector<std::uint8_t>(pixels * 3)};
        for (std::size_t i = 0; i < pixels; ++i)
            for (std::size_t c = 0; c < 3; ++c) frame.rgb[3 * i + c] = rgba[4 * i + c];
        recording.frames.push_back(std::move(frame));
        recording.endMs = static_cast<std::uint32_t>(endMs);
    }
    return recording;
}

}  // namespace platform
