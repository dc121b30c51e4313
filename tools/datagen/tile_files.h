// The bytes of the map and tile files in the layout tiles.h reads. Our files
// carry "KAVM", and "KAVT" with the number of tiles, in the headers the
// readers skip.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "demobase/tiles.h"

namespace datagen {

// One byte per cell, the rows top to bottom, after the header.
std::vector<std::uint8_t> mapFile(std::span<const std::uint8_t> cells);

template <std::size_t Columns, std::size_t Rows>
std::vector<std::uint8_t> mapFile(const TileMap<Columns, Rows>& map)
{
    return mapFile(std::span<const std::uint8_t>(map.front().data(), Columns * Rows));
}

// Throws when the count does not fit the header (10..99 tiles).
std::vector<std::uint8_t> tileFile(std::span<const TilePicture> tiles);

}  // namespace datagen
