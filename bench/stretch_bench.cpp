// The limit of the window's cost per output pixel: a nearest-neighbour
// stretch of a 320x200 frame of 8-bit red, green, blue into a 1280x960
// picture of 32-bit pixels, the work any window does for each pixel it
// shows, in one plain loop. scripts/bench.sh sets the window's cost per
// million pixels against it, at a present each refresh.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "goals.h"

namespace {

inline constexpr int kWidth = 320, kHeight = 200;
inline constexpr int kOutWidth = 1280, kOutHeight = 960;

void BM_NearestStretch(benchmark::State& state)
{
    std::vector<std::uint8_t> frame(kWidth * kHeight * 3);
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kOutWidth) * kOutHeight);
    std::array<int, kOutWidth> column{};
    for (int x = 0; x < kOutWidth; ++x) column[static_cast<std::size_t>(x)] = x * kWidth / kOutWidth * 3;
    for (auto _ : state) {
        for (int y = 0; y < kOutHeight; ++y) {
            const std::uint8_t* row = frame.data() + y * kHeight / kOutHeight * kWidth * 3;
            std::uint32_t* o = out.data() + static_cast<std::size_t>(y) * kOutWidth;
            for (int x = 0; x < kOutWidth; ++x) {
                const std::uint8_t* p = row + column[static_cast<std::size_t>(x)];
                o[x] = 0xFF000000u | static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kOutWidth * kOutHeight);
}

}  // namespace

BENCHMARK(BM_NearestStretch)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runWithGoals(argc, argv, {atLeastPerSecond("BM_NearestStretch", 200e6, "nearest-neighbour stretch, output pixels")});
}
