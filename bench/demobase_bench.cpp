// The library's copies into and out of `screen`: the 135 tiles of a 15x9
// grid (tilespin, intro and fieldwalk draw one every frame) and the 280x160
// window copy to video memory (intro, fieldwalk), each beside a memcpy of as
// many bytes. The grid also has the bare copies of its 2 700 rows of 20
// bytes beside it, no time charged: a row's own cost sets its floor; the
// window has its 160 rows of 280 bytes copied by the C library beside it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "demobase/tiles.h"
#include "demobase/video.h"
#include "goals.h"
#include "memcpy_baseline.h"
#include "synthetic_world.h"

namespace {

constexpr std::int64_t kGridBytes = 135 * 400;
constexpr std::int64_t kWindowBytes = 280 * 160;

WorldMap map;
WorldTileSet tiles;

void BM_TileGrid(benchmark::State& state)
{
    const SyntheticScreen world(map, tiles);
    xo = 3;
    yo = 4;
    for (auto _ : state) {
        xm = static_cast<std::int16_t>((xm + 1) % kTileSide);
        drawTileView(map, tiles);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kGridBytes);
}

void BM_TileGridRowCopies(benchmark::State& state)
{
    const SyntheticScreen world(map, tiles);
    std::int16_t shift = 0;
    for (auto _ : state) {
        shift = static_cast<std::int16_t>((shift + 1) % kTileSide);
        for (int r = 1; r <= kViewRows; ++r)
            for (int c = 1; c <= kViewColumns; ++c) {
                const TilePicture& tile = tiles[map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]];
                const auto at = static_cast<std::size_t>(kScreenWidth * kTileSide * r + kTileSide * c - shift);
                for (std::size_t row = 0; row < kTileSide; ++row)
                    std::memcpy(screen.subspan(at + row * kScreenWidth, kTileSide).data(),
                                std::span(tile).subspan(row * kTileSide, kTileSide).data(), kTileSide);
            }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kGridBytes);
}

void BM_WindowCopy(benchmark::State& state)
{
    const SyntheticScreen world(map, tiles);
    for (auto _ : state) {
        moveScreen();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWindowBytes);
}

void BM_WindowRowCopies(benchmark::State& state)
{
    const SyntheticScreen world(map, tiles);
    std::size_t rowBytes = 280;
    benchmark::DoNotOptimize(rowBytes);  // a size the compiler cannot see: the library's copy
    const auto video = dos::videoMemory();
    for (auto _ : state) {
        for (std::size_t row = 20; row < 180; ++row)
            std::memcpy(video.subspan(row * kScreenWidth + 20).data(), screen.subspan(row * kScreenWidth + 20).data(),
                        rowBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWindowBytes);
}

}  // namespace

BENCHMARK(BM_TileGrid);
BENCHMARK(BM_Memcpy)->Arg(kGridBytes);
BENCHMARK(BM_TileGridRowCopies);
BENCHMARK(BM_WindowCopy);
BENCHMARK(BM_WindowRowCopies);
BENCHMARK(BM_Memcpy)->Arg(kWindowBytes);

int main(int argc, char** argv)
{
    return runWithGoals(argc, argv,
                        {atMostTimes("BM_TileGrid", "BM_TileGridRowCopies", 1.1,
                                     "135 tilePut tiles, x their 2 700 bare row copies"),
                         atMostTimes("BM_WindowCopy", "BM_Memcpy/44800", 1.5, "moveScreen(), x memcpy of 44 800 B"),
                         atMostTimes("BM_WindowCopy", "BM_WindowRowCopies", 1.1,
                                     "moveScreen(), x its 160 row copies by the C library")});
}
