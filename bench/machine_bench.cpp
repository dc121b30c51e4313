// What charging the period machine's time costs the host: the calls every
// pixel loop, block move and port access makes. Most charges fall short of
// the next thing due (a key's byte, the beam's next row), so they should cost
// about an add and a compare; the loops here also cross the beam's rows and
// frames at their real rate, as a program does.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "memcpy_baseline.h"
#include "platform/dos.h"
#include "platform/machine.h"

namespace {

void BM_SpendCycles(benchmark::State& state)
{
    platform::bootMachine();
    for (auto _ : state) dos::spendCycles(10);  // 400 ns of the 486's time
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_SpendVideoWrites(benchmark::State& state)
{
    platform::bootMachine();
    for (auto _ : state) dos::spendVideoWrites(1);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// A row of the tile grid: 20 bytes between two buffers, time charged.
void BM_Farmemcpy(benchmark::State& state)
{
    platform::bootMachine();
    const auto bytes = static_cast<std::size_t>(state.range(0));
    std::array<std::uint8_t, 4096> src{}, dst{};
    for (auto _ : state) {
        dos::farmemcpy(std::span(dst).first(bytes), std::span<const std::uint8_t>(src).first(bytes));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// One byte of a palette upload.
void BM_DacPortWrite(benchmark::State& state)
{
    platform::bootMachine();
    for (auto _ : state) dos::outportb(0x3C9, 7);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_SpendCycles);
BENCHMARK(BM_SpendVideoWrites);
BENCHMARK(BM_Farmemcpy)->Arg(20);
BENCHMARK(BM_Memcpy)->Arg(20);
BENCHMARK(BM_DacPortWrite);
BENCHMARK_MAIN();
