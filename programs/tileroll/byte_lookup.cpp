#include "byte_lookup.h"

#include <cstddef>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BYTE_LOOKUP_VBMI 1
#endif

void lookUpBytesOneByOne(ByteTable table, std::span<const std::uint8_t> in, std::span<std::uint8_t> out)
{
    for (std::size_t k = 0; k < in.size(); ++k) out[k] = table[in[k]];
}

#ifdef BYTE_LOOKUP_VBMI
namespace {

// A permutation of two registers picks by the index's low seven bits (bit 6
// chooses the register); bit 7 chooses between the table's halves.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void lookUpBytesVbmi(ByteTable table,
                                                                             std::span<const std::uint8_t> in,
                                                                             std::span<std::uint8_t> out)
{
    const __m512i t0 = _mm512_loadu_si512(table.data());
    const __m512i t1 = _mm512_loadu_si512(table.data() + 64);
    const __m512i t2 = _mm512_loadu_si512(table.data() + 128);
    const __m512i t3 = _mm512_loadu_si512(table.data() + 192);
    for (std::size_t k = 0; k < in.size(); k += 64) {
        const std::size_t left = in.size() - k;
        const __mmask64 lanes = left >= 64 ? ~__mmask64{0} : (__mmask64{1} << left) - 1;
        const __m512i index = _mm512_maskz_loadu_epi8(lanes, in.data() + k);
        const __m512i low = _mm512_permutex2var_epi8(t0, index, t1);
        const __m512i high = _mm512_permutex2var_epi8(t2, index, t3);
        _mm512_mask_storeu_epi8(out.data() + k, lanes, _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high));
    }
}

bool cpuPermutesBytes()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}

}  // namespace
#endif

void lookUpBytes(ByteTable table, std::span<const std::uint8_t> in, std::span<std::uint8_t> out)
{
    out = out.first(in.size());
#ifdef BYTE_LOOKUP_VBMI
    static const bool permutes = cpuPermutesBytes();
    if (permutes) {
        lookUpBytesVbmi(table, in, out);
        return;
    }
#endif
    lookUpBytesOneByOne(table, in, out);
}
