// PNG files of what the machine shows: snapshots and screenshots.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/machine.h"

namespace platform {

// 8-bit RGB, rows top to bottom, written whole or not at all (a failed
// write leaves the file that was there).
Written writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb);

// Any PNG file as 8-bit RGB, rows top to bottom; empty (and width and height
// 0) if the file cannot be read as a PNG.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};
RgbPicture readPng(const std::string& path);

// A frame's width x height RGB bytes, rows top to bottom.
std::vector<std::uint8_t> frameToRgb(const DisplayFrame& frame);

// The frame at 4:3 as a monitor shows it: 1600x1200, each pixel of a 320x200
// frame 5 wide and 6 high, of a 720x400 one 20/9 wide and 3 high.
inline constexpr int kScreenshotWidth = 1600;
inline constexpr int kScreenshotHeight = 1200;
std::vector<std::uint8_t> screenshotRgb(const DisplayFrame& frame);

}  // namespace platform
