// A made-up world whose every tile pixel tells where on the map it lies, so
// that a rendered pixel names the map pixel it was sampled from.
#pragma once

#include <cstdint>

#include "demobase/tiles.h"

// Map cell (r, c) holds tile (r % 6) * 6 + c % 6. With CodedAxis::Column a
// tile pixel holds codeOf(its map pixel column), with Row codeOf(its row):
// exact for map pixels 0..959, the first 48 tiles, where the sixes repeat.
enum class CodedAxis : std::uint8_t { Column, Row };

// 1..120, never palette index 0.
constexpr std::uint8_t codeOf(int mapPixel) { return static_cast<std::uint8_t>(1 + mapPixel % 120); }

inline void makeCodedWorld(WorldMap& map, WorldTileSet& mapData, CodedAxis axis)
{
    for (std::size_t r = 0; r < kWorldSide; ++r)
        for (std::size_t c = 0; c < kWorldSide; ++c) map[r][c] = static_cast<std::uint8_t>(r % 6 * 6 + c % 6);
    for (std::size_t t = 0; t < kWorldTileCount; ++t)
        for (std::size_t y = 0; y < 20; ++y)
            for (std::size_t x = 0; x < 20; ++x) {
                const std::size_t along = axis == CodedAxis::Column ? t % 6 * 20 + x : t / 6 * 20 + y;
                mapData[t][y * 20 + x] = codeOf(static_cast<int>(along));
            }
}
