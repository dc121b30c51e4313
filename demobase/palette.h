// The VGA colour table (DAC) and the program's copy of the palette.
//
// An entry is written by sending its index to port 3C8h and then red, green
// and blue (6 bits each) to port 3C9h; the index advances by itself after
// blue. Bit 3 of port 3DAh is set while the vertical retrace is in progress.
// Whole-palette writes wait for the retrace so that no frame shows half of
// each palette; single-entry writes do not.
#pragma once

#include <array>
#include <cstdint>
#include <span>

inline constexpr std::size_t kPaletteBytes = 768;  // 256 entries of red, green, blue

// The palette of the program's artwork, 6-bit intensities in DAC order.
// Filled by loadPal or the PCX loader; the fades read it and never change it.
extern std::array<std::uint8_t, kPaletteBytes> _palette;

// A palette file is 768 bytes of 8-bit red, green, blue; each is divided by
// 4 on loading. Fills _palette and the DAC; -1 (nothing touched) when the
// file cannot be opened. A short file leaves the rest of _palette as it was,
// and that is shifted and written like the rest.
std::int16_t loadPal(const char* name);

// Wait until a vertical retrace is in progress (at once if one already is).
void waitForRetrace();

// Send rgb (red, green, blue per entry) to the DAC from entry `first` on.
void writeDac(std::uint8_t first, std::span<const std::uint8_t> rgb);

// One DAC entry, values written as given; _palette is not updated.
void setRGB(std::uint8_t color_no, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Wait until a retrace is in progress (at once if one already is), then
// write all 256 entries from rgb.
void setNRGB(std::span<const std::uint8_t, kPaletteBytes> rgb);

// Let a retrace in progress end, then wait for the next one to begin (bit 3
// of 3DAh alone): the start of a fresh retrace.
void waitFreshRetrace();

// Wait for a fresh retrace, then write _palette scaled to percent (0..100).
void brightCtrl(std::int16_t percent);

// intro, fieldwalk at their end: brightCtrl from 100 down to 0, one retrace each.
void exitFade();

// brawl's closing sequence: 64 steps from _palette to white and back.
void whiteOut();
void whiteIn();
