// fieldwalk: one character walking tile by tile over the 20x20 field of
// "kav2.map" through a 280x160 window, the view scrolling while the
// character stands in its middle. Stepping toward tile 20 or 36 fades the
// screen out and ends the process with status 1 or 2; nothing else ends it.
#pragma once

#include <array>
#include <cstdint>

#include "demobase/sprites.h"
#include "demobase/tiles.h"

// What a cell of the map means to the walk; every other code blocks.
inline constexpr std::uint8_t kWalkable = 1;
inline constexpr std::uint8_t kExitOne = 20;  // ends the program with status 1
inline constexpr std::uint8_t kExitTwo = 36;  // with status 2

// A data file that fails its checks ends the program with this status, so
// that whoever started it never takes the failure for one of the exits.
inline constexpr int kBadDataStatus = 3;

inline constexpr std::size_t kCharacterFrames = 12;

extern FieldMap map;
extern FieldTileSet mapData;
extern std::array<SPRSLOT, kCharacterFrames> sprdata;

// The character, in view coordinates: it stands on view column btx, row bty
// (map cell xo + btx, yo + bty while the view is at rest). sprnum is its
// facing, the first of that direction's three frames (0 down, 3 up, 6 left,
// 9 right); substatue counts the steps, and its parity picks the walking
// frame; speed is the pixels a step moves per frame.
extern std::int16_t btx, bty, sprnum, substatue, speed;

// The three ways a frame is made. Every frame redraws the 15x9 tiles of the
// view into `screen`, draws the character and copies the window to video
// memory. A still frame does not wait; a step of one tile takes 20 / speed
// frames, each begun at a vertical retrace.
void stopAndMake();
void moveAndMake(std::int8_t sdx, std::int8_t sdy);    // the character walks over the still view
void scrollAndMake(std::int8_t sdx, std::int8_t sdy);  // the view slides under the character

// Checks and loads every data file, then takes over the display and the
// keyboard and puts the character at map column 7, row 13, facing down.
void initialize();
// The keyboard back to the BIOS, the palette faded to black over 101
// retraces, and the process ends with status `code`. The display stays in
// the graphics mode with the last view in video memory.
[[noreturn]] void closeSystem(std::int16_t code);

// One pass of the main loop: the first direction held (left, right, up,
// down) turns the character, then walks or scrolls it one tile, ends the
// program at an exit, or draws a still frame.
void followKeys();
