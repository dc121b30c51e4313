// The layout of "kav.map": a riverside village in a ring of forest.
#pragma once

#include <array>
#include <cstdint>

namespace datagen {

inline constexpr int kWorldMapSide = 50;

using WorldMap = std::array<std::array<std::uint8_t, kWorldMapSide>, kWorldMapSide>;  // [row][column]

// Throws std::logic_error if the drawn layout asks for a shore or roof shape
// the tile set does not have.
WorldMap layWorldMap();

}  // namespace datagen
