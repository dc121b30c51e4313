// One tilespin frame (the 135-tile grid into `screen`, then 12750 pixels
// sampled from it into video memory) and the grid alone, each beside a
// memcpy of as many bytes, on a machine whose costs are those of
// DEMO_SPEED=unlimited.
#include <benchmark/benchmark.h>

#include "demobase/video.h"
#include "memcpy_baseline.h"
#include "synthetic_world.h"
#include "platform/machine.h"
#include "rotview/steering.h"
#include "rotview/tables.h"
#include "tilespin.h"

namespace {

constexpr std::int64_t kGridBytes = 135 * 400;
constexpr std::int64_t kFrameBytes = kGridBytes + 12750;

void bootWorld()
{
    bootSyntheticWorld(map, mapData);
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
