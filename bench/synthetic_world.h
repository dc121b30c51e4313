// The machine and world each renderer benchmark starts from: costs of
// DEMO_SPEED=unlimited, the tables, and a map and tile set of varied bytes.
#pragma once

#include "demobase/tiles.h"
#include "demobase/video.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "rotview/tables.h"

inline void bootSyntheticWorld(WorldMap& map, WorldTileSet& tiles)
{
    platform::bootMachine(platform::speedProfile(platform::SpeedName::Unlimited));
    makeTable();
    for (std::size_t r = 0; r < kWorldSide; ++r)
        for (std::size_t c = 0; c < kWorldSide; ++c) map[r][c] = static_cast<std::uint8_t>((r * 7 + c * 3) % 36);
    for (std::size_t t = 0; t < kWorldTileCount; ++t)
        for (std::size_t k = 0; k < kTileBytes; ++k) tiles[t][k] = static_cast<std::uint8_t>(t * 13 + k);
}

// The synthetic world with the 64000-byte `screen` the tile grids are drawn
// into, for as long as it lives.
struct SyntheticScreen {
    SyntheticScreen(WorldMap& map, WorldTileSet& tiles)
    {
        bootSyntheticWorld(map, tiles);
        screen = dos::farmalloc(kScreenBytes);
    }
    ~SyntheticScreen()
    {
        dos::farfree(screen);
        screen = {};
    }
    SyntheticScreen(const SyntheticScreen&) = delete;
    SyntheticScreen& operator=(const SyntheticScreen&) = delete;
};
