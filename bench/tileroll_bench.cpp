// One tileroll frame (12750 pixels sampled from map and tiles, written to
// video memory) beside a memcpy of 12750 bytes, on a machine whose costs
// are those of DEMO_SPEED=unlimited.
#include <benchmark/benchmark.h>

#include "memcpy_baseline.h"
#include "platform/machine.h"
#include "rotview/steering.h"
#include "rotview/tables.h"
#include "tileroll.h"

namespace {

void BM_TilerollFrame(benchmark::State& state)
{
    platform::bootMachine(platform::speedProfile(platform::SpeedName::Unlimited));
    makeTable();
    for (std::size_t r = 0; r < kWorldSide; ++r)
        for (std::size_t c = 0; c < kWorldSide; ++c) map[r][c] = static_cast<std::uint8_t>((r * 7 + c * 3) % 36);
    for (std::size_t t = 0; t < kWorldTileCount; ++t)
        for (std::size_t k = 0; k < kTileBytes; ++k) mapData[t][k] = static_cast<std::uint8_t>(t * 13 + k);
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
