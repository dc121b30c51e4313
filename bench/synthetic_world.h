// The machine and world each renderer benchmark starts from: costs of
// DEMO_SPEED=unlimited, the tables, and a map and tile set of varied bytes.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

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

// The floor under a rotating view's frame: as many samples as it takes
// (12 750), each one load from a 16 KB picture that stays in the L1 cache at
// a place worked out beforehand, stored into a row of video memory's size;
// four loads to a pass, as the renderers' own loop does (a pass of one load
// measured 1.3x to 2.3x as long on the AMD EPYC the goals were set on).
inline void BM_SampleGather(benchmark::State& state)
{
    constexpr std::size_t kSamples = 12750;
    std::array<std::uint8_t, 16384> picture{};
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 13 + i / 128);
    std::vector<std::uint16_t> places(kSamples);
    std::uint32_t seed = 7;
    for (std::uint16_t& place : places) {
        seed = seed * 1103515245 + 12345;
        place = static_cast<std::uint16_t>(seed >> 16 & 0x3FFF);
    }
    std::vector<std::uint8_t> out(kSamples);
    for (auto _ : state) {
        std::size_t k = 0;
        for (; k + 4 <= kSamples; k += 4) {
            out[k] = picture[places[k]];
            out[k + 1] = picture[places[k + 1]];
            out[k + 2] = picture[places[k + 2]];
            out[k + 3] = picture[places[k + 3]];
        }
        for (; k < kSamples; ++k) out[k] = picture[places[k]];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSamples));
}
