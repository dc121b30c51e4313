// A map as a text grid: "key SYMBOL VALUE [note]" lines give what each
// symbol stands for, a tile number or one of the rules the map's generator
// knows (a shore found from the neighbours, a hashed forest); after the line
// "rows" comes one line per row of the map, one symbol per cell. Lines
// starting with "# " before "rows" are notes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

// What a symbol stands for: a tile number, or a rule by name (tile -1).
struct MapKey {
    int tile = -1;
    std::string rule;
    bool operator==(const MapKey&) const = default;
};

struct MapGrid {
    std::string source;
    int firstRowLine = 0;  // the line of the source row 0 stands on
    int columns = 0;
    int rows = 0;
    std::vector<MapKey> cells;  // row by row

    const MapKey& at(int column, int row) const
    {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
    // "<source>:<line>:<column>" of a cell, for a rule it breaks.
    std::string position(int column, int row) const;
};

struct MapGridRules {
    std::size_t tileCount;
    std::span<const std::string_view> rules;  // the rule names a key may give
    int columns = 0;                          // the size the map must have; 0 for any
    int rows = 0;
};

// Throws std::invalid_argument "<source>:<line>[:<column>]: <rule>" for a
// line that does not parse, a symbol keyed twice or not at all, a tile
// number at or above the tile count, a rule the map does not know, rows of
// unequal length, or a map that is not the size it must be.
MapGrid parseMapGrid(std::string_view text, const std::string& source, const MapGridRules& rules);
MapGrid readMapGrid(const std::filesystem::path& file, const MapGridRules& rules);

// The tile number of every cell of a grid whose keys are all tile numbers.
std::vector<std::uint8_t> tilesOf(const MapGrid& grid);

// The text of the tile numbers `cells`, `columns` a row, each tile keyed by
// a symbol of its own.
std::string mapGridText(int columns, std::span<const std::uint8_t> cells);

}  // namespace datagen
