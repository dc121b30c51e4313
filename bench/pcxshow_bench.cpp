// One pass of pcxshow's loop without its retrace wait (the palette ring
// turned, the band rolled, the composite into video memory) beside a memcpy
// of the composite's 21 440 bytes.
#include <benchmark/benchmark.h>

#include <vector>

#include "goals.h"
#include "memcpy_baseline.h"
#include "picture_show.h"
#include "platform/dos.h"
#include "platform/machine.h"

namespace {

constexpr std::int64_t kCompositeBytes = 21440;

void BM_PictureShowPass(benchmark::State& state)
{
    platform::bootMachine();
    std::vector<std::uint8_t> picture(kPictureBytes);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
    extra1 = dos::videoMemory().subspan(kScreenRow30);
    extra2 = picture;
    for (auto _ : state) {
        paletteCycle(9, 12, paletteRecords());
        rotateScreen1(0, 67);
        copyPage();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCompositeBytes);
    extra1 = extra2 = {};
}

}  // namespace

BENCHMARK(BM_PictureShowPass);
BENCHMARK(BM_Memcpy)->Arg(kCompositeBytes);

int main(int argc, char** argv)
{
    return runWithGoals(argc, argv,
                        {atMostTimes("BM_PictureShowPass", "BM_Memcpy/21440", 4,
                                     "pcxshow pass without the retrace wait, x memcpy of 21 440 B")});
}
