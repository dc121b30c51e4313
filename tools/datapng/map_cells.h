// A map file's cells as the programs' loader reads them.
#pragma once

#include <cstdint>
#include <vector>

#include "formats.h"

namespace datapng {

struct MapCells {
    int side = 0;
    std::vector<std::uint8_t> cells;  // row by row
    std::uint8_t at(int row, int column) const { return cells[static_cast<std::size_t>(row * side + column)]; }
};

// The world's 50x50 map or the field's 20x20 one; throws for any other size.
MapCells loadMapCells(const Path& map);

}  // namespace datapng
