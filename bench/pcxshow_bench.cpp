// One pass of pcxshow's loop without its retrace wait (the palette ring
// turned, the band rolled, the composite into video memory) beside a memcpy
// of the composite's 21 440 bytes; and a minute of machine time of the whole
// loop, its retrace waits polled as the program polls them, beside the same
// minute with each wait a jump of the clock straight to the retrace.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "demobase/palette.h"
#include "goals.h"
#include "memcpy_baseline.h"
#include "picture_show.h"
#include "platform/dos.h"
#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/vga_timing.h"

namespace {

constexpr std::int64_t kCompositeBytes = 21440;
constexpr std::uint64_t kMinuteNs = 60'000'000'000;
constexpr std::uint8_t kTurningEntries = 13;

// The show's buffers, over a picture of its size.
struct PictureShow {
    std::vector<std::uint8_t> picture = std::vector<std::uint8_t>(kPictureBytes);
    PictureShow()
    {
        platform::bootMachine();
        for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
        extra1 = dos::videoMemory().subspan(kScreenRow30);
        extra2 = picture;
    }
    ~PictureShow() { extra1 = extra2 = {}; }
    PictureShow(const PictureShow&) = delete;
    PictureShow& operator=(const PictureShow&) = delete;
};

void BM_PictureShowPass(benchmark::State& state)
{
    const PictureShow show;
    for (auto _ : state) {
        paletteCycle(9, 12, paletteRecords());
        rotateScreen1(0, 67);
        copyPage();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCompositeBytes);
}

// The pass's work in plain C++, nothing charged: the ring of four palette
// records turned, 67 rows of 320 bytes each rolled left by one (one block
// move, each row's first byte put at its end), and the composite of 21 440
// bytes ANDed with its mask into a screen.
void BM_PictureShowPassPlain(benchmark::State& state)
{
    std::vector<std::uint8_t> picture(kPictureBytes), screen(kPictureBytes);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
    std::array<std::uint8_t, 768> palette{};
    for (auto _ : state) {
        std::rotate(palette.begin() + 27, palette.begin() + 30, palette.begin() + 39);
        std::array<std::uint8_t, 67> firsts{};
        for (std::size_t row = 0; row < 67; ++row) firsts[row] = picture[row * 320];
        std::memmove(picture.data(), picture.data() + 1, 67 * 320 - 1);
        for (std::size_t row = 0; row < 67; ++row) picture[row * 320 + 319] = firsts[row];
        for (std::size_t i = 0; i < kCompositeBytes; ++i) screen[kScreenRow30 + i] = picture[i] & picture[kMaskDistance + i];
        benchmark::DoNotOptimize(palette.data());
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCompositeBytes);
}

// Waits for the retrace by jumping the clock there: the least a wait can cost.
void jumpToRetrace()
{
    if ((platform::vgaStatus(platform::nowNs()) & platform::kStatusRetrace) != 0) return;
    platform::waitUntilNs(platform::vgaNextRetraceChange(platform::nowNs()));
}

// The passes of a minute of machine time, the retrace waited for by `wait`;
// the machine time they end at is the counter "end_ms", the same for both.
template <void (*wait)()>
void minuteOfPasses(benchmark::State& state)
{
    std::uint64_t endNs = 0;
    std::int64_t passes = 0;
    for (auto _ : state) {
        const PictureShow show;
        passes = 0;
        while (platform::nowNs() < kMinuteNs) {
            paletteCycle(9, 12, paletteRecords());
            rotateScreen1(0, 67);
            copyPage();
            wait();
            writeDac(0, std::span(_palette).first(kTurningEntries * 3));
            ++passes;
        }
        endNs = platform::nowNs();
    }
    if (passes < 4000) state.SkipWithError("fewer passes than a minute has frames");
    state.counters["passes"] = static_cast<double>(passes);
    state.counters["end_ms"] = static_cast<double>(endNs) / 1e6;
}

void BM_PictureShowMinute(benchmark::State& state) { minuteOfPasses<waitForRetrace>(state); }
void BM_PictureShowMinuteJumpingToTheRetrace(benchmark::State& state) { minuteOfPasses<jumpToRetrace>(state); }

}  // namespace

BENCHMARK(BM_PictureShowPass);
BENCHMARK(BM_PictureShowPassPlain);
BENCHMARK(BM_Memcpy)->Arg(kCompositeBytes);
BENCHMARK(BM_PictureShowMinute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureShowMinuteJumpingToTheRetrace)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWithGoals(argc, argv,
                        {atMostTimes("BM_PictureShowPass", "BM_Memcpy/21440", 4,
                                     "pcxshow pass without the retrace wait, x memcpy of 21 440 B"),
                         atMostTimes("BM_PictureShowPass", "BM_PictureShowPassPlain", 1.3,
                                     "pcxshow pass without the retrace wait, x the same work in plain C++"),
                         atMostTimes("BM_PictureShowMinute", "BM_PictureShowMinuteJumpingToTheRetrace", 1.2,
                                     "pcxshow, a minute of machine time, x jumping to each retrace")});
}
