// One tileroll frame (12750 pixels sampled from map and tiles, written to
// video memory) beside a memcpy of 12750 bytes, on a machine whose costs
// are those of DEMO_SPEED=unlimited.
#include <benchmark/benchmark.h>

#include "memcpy_baseline.h"
#include "synthetic_world.h"
#include "platform/machine.h"
#include "rotview/steering.h"
#include "rotview/tables.h"
#include "tileroll.h"

namespace {

void BM_TilerollFrame(benchmark::State& state)
{
    bootSyntheticWorld(map, mapData);
    std::int16_t turn = 0;
    for (auto _ : state) {
        moveScreen(turn);
        turn = static_cast<std::int16_t>((turn + 1) % kAngleSteps);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 12750);
}

}  // namespace

BENCHMARK(BM_TilerollFrame);
BENCHMARK(BM_Memcpy)->Arg(12750);
BENCHMARK_MAIN();
