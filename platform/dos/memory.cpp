// DOS memory: video memory at A000h, the far heap with its 640K limit, and
// the block moves whose time the machine charges.
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#endif
#include <map>
#include <memory>

#include "platform/conventional_memory.h"
#include "platform/cpu.h"
#include "platform/dos.h"

namespace {

std::map<const std::uint8_t*, std::unique_ptr<std::uint8_t[]>>& farHeap()
{
    static auto* heap = new std::map<const std::uint8_t*, std::unique_ptr<std::uint8_t[]>>;
    return *heap;
}

// The process's own name for a block it allocated: the address of its bytes,
// which no other live block of this process shares.
std::uint64_t blockTag(const std::uint8_t* bytes) { return reinterpret_cast<std::uintptr_t>(bytes); }

bool inVideoMemory(const platform::MachineState& machine, std::span<const std::uint8_t> block)
{
    const auto& memory = machine.vga.memory;
    return !block.empty() && block.data() < memory.data() + memory.size() &&
           block.data() + block.size() > memory.data();
}

// What moving n bytes between the blocks dst and src costs: video memory
// sits behind the card's bus.
double moveNs(std::span<const std::uint8_t> dst, std::span<const std::uint8_t> src, std::size_t n)
{
    const platform::MachineState& machine = platform::state();
    const bool video = inVideoMemory(machine, dst) || inVideoMemory(machine, src);
    return static_cast<double>(n) * (video ? machine.speed.nsPerVideoByte : machine.speed.nsPerMemoryByte);
}

void chargeMove(const std::uint8_t* dst, const std::uint8_t* src, std::size_t n)
{
    platform::chargeNs(moveNs({dst, n}, {src, n}, n));
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define WIDE_ROW_COPIES 1

// Rows of 64 bytes or more, each copied in 64-byte registers, the last ending
// with the row (overlapping the one before). On the AMD EPYC the goals were
// set on, 160 rows of 280 bytes so take 1.1x to 1.25x one memcpy of their
// bytes; the C library's memcpy a row, which chooses its way anew for each
// row, took 1.6x to 2x.
__attribute__((target("avx512f"))) void copyRowsZmm(std::uint8_t* to, std::size_t toPitch, const std::uint8_t* from,
                                                   std::size_t fromPitch, std::size_t rowBytes, std::size_t rows)
{
    for (std::size_t r = 0; r < rows; ++r, to += toPitch, from += fromPitch) {
        const __m512i last = _mm512_loadu_si512(from + rowBytes - 64);
        for (std::size_t k = 0; k + 64 < rowBytes; k += 64) _mm512_storeu_si512(to + k, _mm512_loadu_si512(from + k));
        _mm512_storeu_si512(to + rowBytes - 64, last);
    }
}

bool cpuHasZmm()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
}
#endif

}  // namespace

namespace dos {

std::span<std::uint8_t, kVideoMemorySize> videoMemory() { return platform::state().vga.memory; }

std::span<std::uint8_t> farmalloc(std::uint32_t bytes)
{
    platform::chargeNs(platform::speed().nsPerDosCall);
    auto block = std::make_unique<std::uint8_t[]>(bytes);  // zeroed, so that every run starts alike
    if (!platform::takeMemoryBlock(platform::state().memory, blockTag(block.get()), bytes)) return {};
    std::span<std::uint8_t> result(block.get(), bytes);
    farHeap().emplace(block.get(), std::move(block));
    return result;
}

void farfree(std::span<std::uint8_t> block)
{
    auto& heap = farHeap();
    auto it = heap.find(block.data());
    if (it == heap.end()) return;
    // A block its program's end already freed is no longer in the state.
    platform::returnMemoryBlock(platform::state().memory, blockTag(block.data()));
    heap.erase(it);
}

void farmemcpy(std::span<std::uint8_t> dst, std::span<const std::uint8_t> src)
{
    const std::size_t n = std::min(dst.size(), src.size());
    std::memmove(dst.data(), src.data(), n);
    chargeMove(dst.data(), src.data(), n);
}

std::size_t chargeQuietRowMoves(std::span<const std::uint8_t> dst, std::span<const std::uint8_t> src,
                                std::size_t rowBytes, std::size_t rows)
{
    // A rectangle lies in video memory or outside it as a whole, so each
    // row's move costs what a farmemcpy of the row charges.
    return platform::chargeWhileQuiet(moveNs(dst, src, rowBytes), rows);
}

void copyRows(std::span<std::uint8_t> dst, std::size_t dstPitch, std::span<const std::uint8_t> src,
              std::size_t srcPitch, std::size_t rowBytes, std::size_t rows)
{
    if (rows == 0) return;
    // The last row's end lies inside both blocks; every row before it too.
    std::uint8_t* const to = dst.subspan((rows - 1) * dstPitch, rowBytes).data() - (rows - 1) * dstPitch;
    const std::uint8_t* const from = src.subspan((rows - 1) * srcPitch, rowBytes).data() - (rows - 1) * srcPitch;
#ifdef WIDE_ROW_COPIES
    static const bool zmm = cpuHasZmm();
    if (zmm && rowBytes >= 64) return copyRowsZmm(to, dstPitch, from, srcPitch, rowBytes, rows);
#endif
    for (std::size_t r = 0; r < rows; ++r) std::memcpy(to + r * dstPitch, from + r * srcPitch, rowBytes);
}

void farmemset(std::span<std::uint8_t> dst, std::uint8_t value)
{
    std::memset(dst.data(), value, dst.size());
    chargeMove(dst.data(), dst.data(), dst.size());
}

}  // namespace dos
