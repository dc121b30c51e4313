// tileroll's frames (12750 pixels sampled from map and tiles, written to
// video memory) on a machine whose costs are those of DEMO_SPEED=unlimited:
// one frame at a time, and 10 000 frames of steering with keypad 4 and 5
// held, as a headless run at that speed makes them; and a second of its
// turning recorded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "demobase/keyboard.h"
#include "goals.h"
#include "synthetic_world.h"
#include "platform/machine.h"
#include "platform/recording.h"
#include "platform/vga_timing.h"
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

// A second of the display (70 frames, the view a step further in each)
// recorded into a file and written: the frames a second the recording keeps
// up with, encoding included.
void BM_RecordTilerollSecond(benchmark::State& state)
{
    constexpr std::uint64_t kFrames = 70;
    bootSyntheticWorld(map, mapData);
    dos::REGS r;
    r.ax = 0x13;
    dos::int86(0x10, r, r);
    std::vector<platform::DisplayFrame> frames;
    for (std::int16_t turn = 0; frames.size() < kFrames; ++turn) {
        moveScreen(turn);
        frames.push_back(platform::currentFrame());
    }
    const std::string path = (std::filesystem::temp_directory_path() / "kavdemos-bench-recording.webp").string();
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        platform::Recording recording(path);
        for (std::uint64_t k = 0; k < kFrames; ++k)
            recording.add(frames[k].pixels(), frames[k].width, frames[k].height, platform::frameStartNs(k));
        if (!recording.finish() || recording.files().size() != 1) {
            state.SkipWithError("the recording could not be written");
            break;
        }
        bytes = std::filesystem::file_size(recording.files().front());
    }
    std::filesystem::remove(path);
    // The frames all differ: a recording of fewer bytes than one frame's
    // worth of each has dropped them.
    if (bytes < kFrames * 1000) state.SkipWithError("the recording holds too few bytes for its frames");
    state.counters["file_kB"] = static_cast<double>(bytes) / 1000;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFrames));
}

}  // namespace

BENCHMARK(BM_TilerollFrame);
BENCHMARK(BM_SampleGather);
BENCHMARK(BM_TilerollTenThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RecordTilerollSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runWithGoals(argc, argv,
                        {atLeastPerSecond("BM_TilerollFrame", 120e6, "tileroll frame, samples"),
                         atMostTimes("BM_TilerollFrame", "BM_SampleGather", 2, "tileroll frame, x an L1 gather of its 12 750 samples"),
                         atMostNs("BM_TilerollTenThousandFrames/iterations:1", 1e9, "10 000 tileroll frames at unlimited speed"),
                         atMostNs("BM_RecordTilerollSecond/real_time", 500e6,
                                  "a second of tileroll recorded (70 frames), in half a second at most")});
}
