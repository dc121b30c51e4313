// One tilespin frame (the 135-tile grid into `screen`, then 12750 pixels
// sampled from it into video memory) and its trapezoid alone, on a machine
// whose costs are those of DEMO_SPEED=unlimited.
#include <benchmark/benchmark.h>

#include "demobase/video.h"
#include "goals.h"
#include "synthetic_world.h"
#include "platform/machine.h"
#include "rotview/steering.h"
#include "rotview/tables.h"
#include "tilespin.h"

namespace {

constexpr std::int64_t kSamples = 12750;

void BM_TilespinFrame(benchmark::State& state)
{
    const SyntheticScreen world(map, mapData);
    std::int16_t turn = 0;
    for (auto _ : state) {
        moveScreen(turn);
        turn = static_cast<std::int16_t>((turn + 1) % kAngleSteps);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_TilespinTrapezoid(benchmark::State& state)
{
    const SyntheticScreen world(map, mapData);
    drawTileGrid();
    std::int16_t turn = 0;
    for (auto _ : state) {
        drawTrapezoid(turn);
        turn = static_cast<std::int16_t>((turn + 1) % kAngleSteps);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

}  // namespace

BENCHMARK(BM_TilespinFrame);
BENCHMARK(BM_TilespinTrapezoid);
BENCHMARK(BM_SampleGather);

int main(int argc, char** argv)
{
    return runWithGoals(argc, argv,
                        {atLeastPerSecond("BM_TilespinTrapezoid", 200e6, "tilespin trapezoid alone, samples"),
                         atMostNs("BM_TilespinFrame", 100e3, "tilespin frame (grid + trapezoid)"),
                         atMostTimes("BM_TilespinFrame", "BM_SampleGather", 2,
                                     "tilespin frame, x an L1 gather of its trapezoid's 12 750 samples")});
}
