// One tilespin frame (the 135-tile grid into `screen`, then 12750 pixels
// sampled from it into video memory) and the grid alone, each beside a
// memcpy of as many bytes, on a machine whose costs are those of
// DEMO_SPEED=unlimited.
#include <benchmark/benchmark.h>

#include "demobase/video.h"
#include "memcpy_baseline.h"
#include "platform/machine.h"
#include "rotview/steering.h"
#include "rotview/tables.h"
#include "tilespin.h"

namespace {

constexpr std::int64_t kGridBytes = 135 * 400;
constexpr std::int64_t kFrameBytes = kGridBytes + 12750;

void bootWorld()
{
    platform::bootMachine(platform::speedProfile(platform::SpeedName::Unlimited));
    makeTable();
    for (std::size_t r = 0; r < kWorldSide; ++r)
        for (std::size_t c = 0; c < kWorldSide; ++c) map[r][c] = static_cast<std::uint8_t>((r * 7 + c * 3) % 36);
    for (std::size_t t = 0; t < kWorldTileCount; ++t)
        for (std::size_t k = 0; k < kTileBytes; ++k) mapData[t][k] = static_cast<std::uint8_t>(t * 13 + k);
    screen = dos::farmalloc(kScreenBytes);
}

void freeWorld()
{
    dos::farfree(screen);
    screen = {};
}

void BM_TilespinFrame(benchmark::State& state)
{
    bootWorld();
    std::int16_t turn = 0;
    for (auto _ : state) {
        moveScreen(turn);
        turn = static_cast<std::int16_t>((turn + 1) % kAngleSteps);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
    freeWorld();
}

void BM_TileGrid(benchmark::State& state)
{
    bootWorld();
    for (auto _ : state) {
        drawTileGrid();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kGridBytes);
    freeWorld();
}

}  // namespace

BENCHMARK(BM_TilespinFrame);
BENCHMARK(BM_Memcpy)->Arg(kFrameBytes);
BENCHMARK(BM_TileGrid);
BENCHMARK(BM_Memcpy)->Arg(kGridBytes);
BENCHMARK_MAIN();
