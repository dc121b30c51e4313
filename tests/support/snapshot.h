// Reading back the snapshots a headless program run wrote.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

// The pixels of a 320x200 PNG the platform wrote: 3 bytes per pixel, rows
// top to bottom. Empty if unreadable or of another size.
std::vector<std::uint8_t> readSnapshot(const std::filesystem::path& path);

// Palette index 0 of the generated "kav.pal" as a snapshot shows it.
std::array<std::uint8_t, 3> rgbOfIndexZero();
