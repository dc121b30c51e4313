// brawl: four fighters take turns hopping at a bound captive on a painted
// battle field and questioning it, line by line; then a white-out, the
// closing message with the credits, a fade, text mode again and the time the
// show took. No key changes anything.
//
// Rows 0..139 of the screen are the battle field, composed in `screen` from
// the clean copy in `buffer` and copied to the display whole for every frame;
// rows 140..199 are the status panel, drawn once and never copied.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "demobase/sprites.h"

inline constexpr int kSpriteCount = 33;
inline constexpr std::uint32_t kFieldBytes = 44800;  // 140 rows of 320
inline constexpr std::int16_t kFieldBottom = 139;
inline constexpr int kFighters = 4;
inline constexpr int kHopFrames = 8;

extern std::array<SPRTYPE, kSpriteCount> sprdata;
extern std::span<std::uint8_t> buffer;  // the clean battle field
extern std::span<std::uint8_t> _vga;    // video memory from A000:0000

// The hops, per fighter (row = fighter - 1) eight frames of anchor x, anchor
// y and an unused 0; frame 0 is the fighter's place at rest.
extern const std::array<std::array<std::array<std::int16_t, 3>, kHopFrames>, kFighters> action;

// Entries 1..8 hold the status labels (colour = the fighter's number) and
// whatever in the panel dims and lights up with them.
inline constexpr std::uint8_t kFirstLabelColour = 1;
inline constexpr std::uint8_t kLastLabelColour = 8;
inline constexpr std::uint8_t kDimGrey = 30;
inline constexpr std::uint8_t kBrightGrey = 60;
void dimLabels();

// Load every data file, show the picture with its status labels, fill both
// field buffers and narrow the clip window to the field. A missing or bad
// file, or memory that cannot be had, ends the program with a message naming
// it and status 1 before the display or the keyboard is touched.
void initialize();
// Release the sprites and both buffers, restore the keyboard, text mode.
void closeSystem();

// One turn of fighter `i` (1..4): the highlight, three lines, the hop and
// the blow, the hop back, three more lines. tk advances by six, and i passes
// to the next fighter.
void battleTurn(std::int16_t& i, std::int16_t& tk);

// The white-out, the closing texts on white, the black fill and the fade in
// from a white flash.
void closingSequence();

// The tick count to seconds, at the 18.2 ticks a second of the run-time
// library's clock, and the line that reports it.
inline constexpr const char* kTimingLine = "The battle time was: %f\n";
double battleSeconds(long start, long end);

// The whole program, as main runs it: initialize, the eight turns, the
// closing sequence, closeSystem, then the timing line on the text screen.
void brawlMain();
