// tileroll's frames (12750 pixels sampled from map and tiles, written to
// video memory) on a machine whose costs are those of DEMO_SPEED=unlimited:
// one frame at a time, and 10 000 frames of steering with keypad 4 and 5
// held, as a headless run at that speed makes them.
#include <benchmark/benchmark.h>

#include "demobase/keyboard.h"
#include "goals.h"
#include "synthetic_world.h"
#include "platform/machine.h"
#include "rotview/heading.h"
#include "rotview/steering.h"
#include "rotview/tables.h"
#include "tileroll.h"

namespace {

constexpr std::int64_t kSamples = 12750;
constexpr int kRunFrames = 10'000;

void BM_TilerollFrame(benchmark::State& state)
{
    bootSyntheticWorld(map, mapData);
    std::int16_t turn = 0;
    for (auto _ : state) {
        moveScreen(turn);
        turn = static_cast<std::int16_t>((turn + 1) % kAngleSteps);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_TilerollTenThousandFrames(benchmark::State& state)
{
    bootSyntheticWorld(map, mapData);
    _KS[kKeyPad4] = 1;
    _KS[kKeyPad5] = 1;
    for (auto _ : state) {
        for (int frame = 0; frame < kRunFrames; ++frame) {
            steer();
            moveScreen(angle);
        }
        benchmark::ClobberMemory();
    }
    _KS[kKeyPad4] = 0;
    _KS[kKeyPad5] = 0;
}

}  // namespace

BENCHMARK(BM_TilerollFrame);
BENCHMARK(BM_TilerollTenThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return runWithGoals(argc, argv,
                        {atLeastPerSecond("BM_TilerollFrame", 120e6, "tileroll frame, samples"),
                         atMostNs("BM_TilerollTenThousandFrames/iterations:1", 1e9, "10 000 tileroll frames at unlimited speed")});
}
