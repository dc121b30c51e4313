// Video mode, timing and the off-screen frame buffer: the lowest layer of
// the demo library. Mode 13h is 320x200, one palette index per pixel, pixel
// (x, y) at offset 320*y + x of video memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr std::uint32_t kScreenBytes = 64000;
// intro and brawl clear the screen by filling video memory from its start:
// the picture and all but the last of the 1536 bytes after it, never shown.
inline constexpr std::size_t kClearedVideoBytes = 65535;

// The off-screen frame buffer in video-memory layout: 64000 bytes in
// tilespin, intro and fieldwalk; brawl's 140-row working copy (44800 bytes).
// Each program allocates it in initialize() and frees it in closeSystem().
extern std::span<std::uint8_t> screen;

// pset's clip rectangle, bounds inclusive (brawl narrows it to 140 rows).
extern std::int16_t _tx, _ty, _bx, _by;

void set320x200x256();
void setTextMode();
// The programs that draw on the mode the one before them left (intro,
// fieldwalk, brawl) call this first: it sets mode 13h only when the display
// is not in it already, so a picture left in video memory stays.
void keepOrSet320x200x256();
void setMonitor(std::int8_t state);  // 0 refresh on, 1 off
void delayProcess(std::uint16_t milli_sec);
void vsyncStart();

// Both write video memory through its segment: an offset past the 64K
// window wraps to its start, so no position reaches beyond video memory.
void pset(std::int16_t x, std::int16_t y, std::uint8_t c);
// sx < 1 or sy < 1 draws nothing.
void bar(std::int16_t x1, std::int16_t y1, std::int16_t sx, std::int16_t sy, std::uint8_t color);

// intro, fieldwalk: the 280x160 window at (20, 20) from screen to video memory.
void moveScreen();
// brawl: 44800 bytes (140 rows) from src to dst.
void moveScreen(std::span<const std::uint8_t> src, std::span<std::uint8_t> dst);
