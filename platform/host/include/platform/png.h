// PNG files of what the machine shows: snapshots and screenshots.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace platform {

// 8-bit RGB, rows top to bottom. False if the file cannot be written.
bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb);

// A frame as 320x200 RGB bytes, rows top to bottom.
std::vector<std::uint8_t> frameToRgb(const DisplayFrame& frame);

// The frame at 4:3 as a monitor shows it: 1600x1200, each pixel 5 wide and 6 high.
inline constexpr int kScreenshotWidth = 1600;
inline constexpr int kScreenshotHeight = 1200;
std::vector<std::uint8_t> screenshotRgb(const DisplayFrame& frame);

}  // namespace platform
