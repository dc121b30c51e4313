// A made-up world whose every tile pixel tells where on the map it lies, so
// that a rendered pixel names the map pixel it was sampled from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "demobase/tiles.h"

// For a map of any size with at least 36 tiles (the 50x50 world, the 20x20
// field): map cell (r, c) holds tile (r % 6) * 6 + c % 6. With
// CodedAxis::Column a tile pixel holds codeOf(its map pixel column), with Row
// codeOf(its row): exact for map pixels 0..959, the first 48 tiles, where the
// sixes repeat.
enum class CodedAxis : std::uint8_t { Column, Row };

// 1..120, never palette index 0.
constexpr std::uint8_t codeOf(int mapPixel) { return static_cast<std::uint8_t>(1 + mapPixel % 120); }

template <std::size_t Columns, std::size_t Rows, std::size_t Tiles>
void makeCodedWorld(TileMap<Columns, Rows>& world, std::array<TilePicture, Tiles>& tiles, CodedAxis axis)
{
    static_assert(Tiles >= 36, "the coded world uses tiles 0..35");
    for (std::size_t r = 0; r < Rows; ++r)
        for (std::size_t c = 0; c < Columns; ++c) world[r][c] = static_cast<std::uint8_t>(r % 6 * 6 + c % 6);
    for (std::size_t t = 0; t < 36; ++t)
        for (std::size_t y = 0; y < 20; ++y)
            for (std::size_t x = 0; x < 20; ++x) {
                const std::size_t along = axis == CodedAxis::Column ? t % 6 * 20 + x : t / 6 * 20 + y;
                tiles[t][y * 20 + x] = codeOf(static_cast<int>(along));
            }
}
