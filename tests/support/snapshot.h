// Reading back the snapshots a headless program run wrote.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// The pixels of a 320x200 PNG the platform wrote: 3 bytes per pixel, rows
// top to bottom. Empty if unreadable or of another size.
std::vector<std::uint8_t> readSnapshot(const std::filesystem::path& path);

// Palette index 0 of the generated "kav.pal" as a snapshot shows it.
std::array<std::uint8_t, 3> rgbOfIndexZero();

// The text screen of a 720x400 picture, read back through the text font:
// 25 rows of light characters on black, trailing spaces cut. The cursor's
// lines do not hide the character under it; a cell that matches no
// character reads as '?'.
std::vector<std::string> textOnScreen(std::span<const std::uint8_t> rgb);
// The same of a snapshot; empty if unreadable or not 640x400.
std::vector<std::string> readTextScreen(const std::filesystem::path& path);
// Whether a row of the screen is `line`.
bool showsLine(const std::vector<std::string>& screen, const std::string& line);
// The screen's text as lines: a full row runs on into the next, as the
// console wraps a long line.
std::string screenText(const std::vector<std::string>& screen);
