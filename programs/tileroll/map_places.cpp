#include "map_places.h"

#include "demobase/tiles.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// GCC 12's intrinsics leave the unused half of a widened register undefined
// on purpose, and then warn of it.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#define MAP_PLACES_VBMI 1
#endif

namespace {

constexpr std::uint16_t kSide = kTileSide;
constexpr std::uint16_t kPictureBytes = kTileBytes;

}  // namespace

ROTVIEW_WIDEST_VECTORS void placeInTilesPortably(const RowPoints& ssx, const RowPoints& ssy,
                                                 const CellTiles& cellTiles, RowPlaces& places)
{
    for (std::size_t k = 0; k < kRowBlock; ++k) {
        const auto x = static_cast<std::uint16_t>(ssx[k]);
        const auto y = static_cast<std::uint16_t>(ssy[k]);
        const std::uint8_t tile = cellTiles[y / kSide * kCellSide + x / kSide];
        places[k] = static_cast<std::uint16_t>(tile * kPictureBytes + y % kSide * kSide + x % kSide);
    }
}

#ifdef MAP_PLACES_VBMI
namespace {

// The quotient by 20 as the high half of a product: exact for every point.
constexpr std::uint16_t kByTwenty = 3277;
static_assert([] {
    for (std::uint32_t v = 0; v < 320; ++v)
        if ((v * kByTwenty) >> 16 != v / 20) return false;
    return true;
}());

#define VBMI_CODE __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// 32 points: their cells (row * 16 + column) and their offsets inside a tile.
VBMI_CODE void splitPoints(const std::int16_t* ssx, const std::int16_t* ssy, __m512i& cell, __m512i& inTile)
{
    const __m512i byTwenty = _mm512_set1_epi16(static_cast<std::int16_t>(kByTwenty));
    const __m512i side = _mm512_set1_epi16(kSide);
    const __m512i x = _mm512_loadu_si512(ssx);
    const __m512i y = _mm512_loadu_si512(ssy);
    const __m512i column = _mm512_mulhi_epu16(x, byTwenty);
    const __m512i row = _mm512_mulhi_epu16(y, byTwenty);
    const __m512i rx = _mm512_sub_epi16(x, _mm512_mullo_epi16(column, side));
    const __m512i ry = _mm512_sub_epi16(y, _mm512_mullo_epi16(row, side));
    cell = _mm512_add_epi16(_mm512_slli_epi16(row, 4), column);
    inTile = _mm512_add_epi16(_mm512_mullo_epi16(ry, side), rx);
}

// 32 places from their tiles' numbers and their offsets inside the tiles.
VBMI_CODE void storePlaces(std::uint16_t* places, const __m256i& tiles, const __m512i& inTile)
{
    const __m512i tileStart = _mm512_mullo_epi16(_mm512_cvtepu8_epi16(tiles), _mm512_set1_epi16(kPictureBytes));
    _mm512_storeu_si512(places, _mm512_add_epi16(tileStart, inTile));
}

// 64 cells' tiles looked up at once: a permutation of two registers picks by
// an index's low seven bits (bit 6 chooses the register), and bit 7 chooses
// between the table's halves.
VBMI_CODE void placeInTilesVbmi(const RowPoints& ssx, const RowPoints& ssy, const CellTiles& cellTiles,
                                RowPlaces& places)
{
    static_assert(kRowBlock % 64 == 0);
    const __m512i t0 = _mm512_loadu_si512(cellTiles.data());
    const __m512i t1 = _mm512_loadu_si512(cellTiles.data() + 64);
    const __m512i t2 = _mm512_loadu_si512(cellTiles.data() + 128);
    const __m512i t3 = _mm512_loadu_si512(cellTiles.data() + 192);
    for (std::size_t k = 0; k < kRowBlock; k += 64) {
        __m512i cellLow, inTileLow, cellHigh, inTileHigh;
        splitPoints(ssx.data() + k, ssy.data() + k, cellLow, inTileLow);
        splitPoints(ssx.data() + k + 32, ssy.data() + k + 32, cellHigh, inTileHigh);
        const __m512i index = _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtepi16_epi8(cellLow)),
                                                 _mm512_cvtepi16_epi8(cellHigh), 1);
        const __m512i tile = _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), _mm512_permutex2var_epi8(t0, index, t1),
                                                    _mm512_permutex2var_epi8(t2, index, t3));
        storePlaces(places.data() + k, _mm512_castsi512_si256(tile), inTileLow);
        storePlaces(places.data() + k + 32, _mm512_extracti64x4_epi64(tile, 1), inTileHigh);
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

void placeInTiles(const RowPoints& ssx, const RowPoints& ssy, const CellTiles& cellTiles, RowPlaces& places)
{
#ifdef MAP_PLACES_VBMI
    static const bool permutes = cpuPermutesBytes();
    if (permutes) return placeInTilesVbmi(ssx, ssy, cellTiles, places);
#endif
    placeInTilesPortably(ssx, ssy, cellTiles, places);
}
