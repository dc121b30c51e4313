#include "window_capture.h"

#include <cstdio>
#include <filesystem>

#include "platform/host_recording.h"
#include "platform/png.h"

namespace platform {

std::string freshCapturePath(const std::string& dir, const std::string& programName, const char* extension)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (int n = 1; n < 10000; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "%s-%04d.%s", programName.c_str(), n, extension);
        const fs::path path = fs::absolute(fs::path(dir) / name, error);
        if (error) return {};
        if (!fs::exists(path, error) && !error) return path.string();
        if (error) return {};  // the folder cannot be looked into: no name is free
    }
    return {};
}

std::string saveScreenshot(const DisplayFrame& frame, const std::string& dir, const std::string& programName)
{
    const std::string path = freshCapturePath(dir, programName, "png");
    if (path.empty()) return {};
    const Written written = writePng(path, kScreenshotWidth, kScreenshotHeight, screenshotRgb(frame));
    if (written) return "screenshot saved: " + path;
    return "screenshot: cannot write " + path + ": " + written.failure;
}

std::string toggleRecording(const std::string& dir, const std::string& programName)
{
    if (isRecording()) return stopRecording().message;
    const std::string path = freshCapturePath(dir, programName, "webp");
    return path.empty() ? std::string() : startRecording(path);
}

}  // namespace platform
