// intro: the makers' introduction scene. The user walks a character over the
// scrolling 50x50 world among fifteen wanderers; walking up to one and
// pressing Space makes it speak its lines in the band below the map window.
// The scene ends when the user's character leaves the play area.
#pragma once

#include <array>
#include <cstdint>

#include "demobase/sprites.h"
#include "demobase/tiles.h"

// One character. Record 0 is the user's: its tile positions are relative to
// the view, and it takes the tile (btx, bty) and, during a step, the tile
// (atx, aty) it last left. Records 1..15 wander: their positions are map
// tiles, from the start tile (btx, bty) of the current step to its
// destination (atx, aty), ms pixels along the way in direction dir.
struct CHARTYPE {
    std::int16_t speed;       // pixels per frame during a step
    std::uint16_t btx, bty;
    std::uint16_t atx, aty;
    std::int16_t ms;          // 0..kStepPixels; kStepPixels: the step is over
    std::int16_t dir;         // 0 down, 1 up, 2 left, 3 right
    std::int16_t dist;        // step attempts left before a new direction is drawn
    std::int16_t sprnum;      // the sprite shown (record 0: facing 0, 3, 6 or 9)
    std::int16_t substatue;   // steps taken; its parity picks the walking frame
};

// A step takes a character from one tile to the next: ms counts its pixels.
inline constexpr std::int16_t kStepPixels = kTileSide;

inline constexpr int kCharacters = 16;
inline constexpr int kWalkingSprites = 12;

extern std::array<CHARTYPE, kCharacters> chardata;
extern WorldMap map;
extern WorldTileSet mapData;
extern std::array<SPRTYPE, kWalkingSprites> sprdata;

// A tile is walkable when its number is 1, 2 or 3.
bool walkable(std::uint8_t tile);

// 1 when a character takes map tile (x, y): placechk counts record 0 and the
// wanderers, placechk2 the wanderers only.
std::int16_t placechk(std::int16_t x, std::int16_t y);
std::int16_t placechk2(std::int16_t x, std::int16_t y);
// The lowest-numbered wanderer that takes map tile (x, y), or 0 when none does.
int wandererOn(int x, int y);

// The wanderers' part of one frame: each steps on, or at a step boundary
// commits its tile and tries the next; each is drawn into `screen`.
void charstation();

// The three frame steps: one standing frame, unpaced; a walk of one tile
// across the still view; a walk of one tile while the view scrolls under
// the character. The walking steps wait for the retrace before every frame.
void stopAndMake();
void moveAndMake(std::int8_t sdx, std::int8_t sdy);
void scrollAndMake(std::int8_t sdx, std::int8_t sdy);

// The wanderer on the tile next to the user's character (flag_s: 0 above,
// 3 below, 6 right, 9 left) speaks its lines, one per fresh Space press, in
// the text band; with nobody there the band is only cleared.
void says(std::int16_t flag_s);

// The main loop's parts: the play area test made before every pass, the
// talk test, then the movement test that draws the pass's frames.
bool insidePlayArea();
void handleTalk();
void handleMovement();

void initialize();
void closeSystem();
