// The 38 tile pictures of "kav2.til", fieldwalk's field, in the village's
// light and colours, and what each tile number shows: the path and its
// verges painted here, the tiles it shares with the village taken from
// "kav.til", the rest drawn in art/tiles/kav2.png.
#pragma once

#include <cstdint>

#include "demobase/tiles.h"

namespace datagen::field {

// fieldwalk walks on tile 1 only and leaves the field by tiles 20 and 36;
// every other number blocks.
enum Tile : std::uint8_t {
    kMeadow = 0,
    kPath = 1,
    kDaisies = 2,
    // Meadow at the path's edge, named by the sides it shares with the path:
    // the path wears a ragged verge into the grass there.
    kVergeN = 3,
    kVergeE = 4,
    kVergeS = 5,
    kVergeW = 6,
    kVergeNE = 7,
    kVergeSE = 8,
    kVergeSW = 9,
    kVergeNW = 10,
    // The stream, three tiles wide, flowing north to south: its west bank,
    // open water, its east bank.
    kStreamWest = 11,
    kStream = 12,
    kStreamEast = 13,
    // The stream just north of the bridge, where its rail stands, and just
    // south of it, below its timber face.
    kRailWest = 14,
    kRail = 15,
    kRailEast = 16,
    kBridgeFaceWest = 17,
    kBridgeFace = 18,
    kBridgeFaceEast = 19,
    kGate = 20,  // exit 1: the open gateway in the fence
    kFence = 21,
    kFenceEnd = 22,  // the fence's last post, rails coming from the west
    kOak = 23,
    kPine = 24,
    kBush = 25,
    kBoulder = 26,
    kStones = 27,
    // The crag the cave opens in, three tiles wide and two high; the cave
    // mouth is the middle of its lower row.
    kCragNW = 28,
    kCragN = 29,
    kCragNE = 30,
    kCragSW = 31,
    kCragSE = 32,
    kLilies = 33,
    kPoppies = 34,
    kStump = 35,
    kCave = 36,  // exit 2: the cave mouth
    kReeds = 37,  // the stream's west bank among reeds
};

// Sides of a verge tile that border the path.
inline constexpr int kSideN = 1;
inline constexpr int kSideE = 2;
inline constexpr int kSideS = 4;
inline constexpr int kSideW = 8;

FieldTileSet drawFieldTiles();

}  // namespace datagen::field
