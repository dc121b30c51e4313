// A map as a text grid: one line per row, one symbol per cell, the symbol of
// tile n being character n of kMapSymbols. Lines starting with '#' are notes
// (the legend the grid is written with).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

inline constexpr std::string_view kMapSymbols = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct MapGrid {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> cells;  // row by row
};

// The text of a grid of `columns`, with the legend as its first lines.
std::string mapGridText(int columns, std::span<const std::uint8_t> cells);

// Throws std::invalid_argument "<source>:<line>:<column>: <rule>" for a
// symbol outside the legend, a tile number at or above tileCount, or rows of
// unequal length.
MapGrid parseMapGrid(std::string_view text, const std::string& source, std::size_t tileCount);

}  // namespace datagen
