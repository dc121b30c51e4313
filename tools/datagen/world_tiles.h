// The 36 tile pictures of "kav.til" and what each tile number shows: the
// grounds painted here, the rest drawn in art/tiles/kav.png.
#pragma once

#include <cstdint>

#include "demobase/tiles.h"

namespace datagen {

// intro walks on tiles 1..3 only; every other number blocks.
enum WorldTile : std::uint8_t {
    kWater = 0,
    kGrass = 1,
    kFlowerGrass = 2,
    kCobble = 3,  // streets, the square and the bridge
    // Shores: named by the corners of the tile that lie in water.
    kShoreSE = 4,
    kShoreSW = 5,
    kShoreNE = 6,
    kShoreNW = 7,
    kShoreS = 8,  // water along the south side
    kShoreN = 9,
    kShoreE = 10,
    kShoreW = 11,
    // Roofs: the north slope over the south slope, with left, middle and right pieces.
    kClayRoofNL = 12,
    kClayRoofNM = 13,
    kClayRoofNR = 14,
    kClayRoofSL = 15,
    kClayRoofSM = 16,
    kClayRoofSR = 17,
    kSlateRoofNL = 18,
    kSlateRoofNM = 19,
    kSlateRoofNR = 20,
    kSlateRoofSL = 21,
    kSlateRoofSM = 22,
    kSlateRoofSR = 23,
    kWallWindow = 24,
    kWallDoor = 25,
    kOak = 26,
    kPine = 27,
    kBush = 28,
    kBoulder = 29,
    kFlowerBed = 30,
    kFountain = 31,
    kFence = 32,
    kStoneWall = 33,
    kLilies = 34,
    kVegetables = 35,
};

// Water corner bits of a shore tile.
inline constexpr int kCornerNW = 1;
inline constexpr int kCornerNE = 2;
inline constexpr int kCornerSW = 4;
inline constexpr int kCornerSE = 8;

WorldTileSet drawWorldTiles();

}  // namespace datagen
