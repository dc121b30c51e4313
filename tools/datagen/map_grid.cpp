#include "datagen/map_grid.h"

#include <stdexcept>

namespace datagen {

namespace {

std::invalid_argument ruleBroken(const std::string& source, int line, int column, const std::string& rule)
{
    return std::invalid_argument(source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + rule);
}

}  // namespace

std::string mapGridText(int columns, std::span<const std::uint8_t> cells)
{
    std::string text = "# one symbol per cell: tile 0..9 as 0..9, 10..35 as a..z, 36..61 as A..Z\n";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text += kMapSymbols.at(cells[i]);
        if ((i + 1) % static_cast<std::size_t>(columns) == 0) text += '\n';
    }
    return text;
}

MapGrid parseMapGrid(std::string_view text, const std::string& source, std::size_t tileCount)
{
    MapGrid grid;
    int line = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view row = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++line;
        if (row.empty() || row.front() == '#') continue;
        if (grid.rows > 0 && static_cast<int>(row.size()) != grid.columns)
            throw ruleBroken(source, line, static_cast<int>(row.size()) + 1,
                             "a row of " + std::to_string(row.size()) + " cells, the rows above have " +
                                 std::to_string(grid.columns));
        grid.columns = static_cast<int>(row.size());
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::size_t tile = kMapSymbols.find(row[c]);
            if (tile == std::string_view::npos)
                throw ruleBroken(source, line, static_cast<int>(c) + 1,
                                 std::string("'") + row[c] + "' is not a tile symbol");
            if (tile >= tileCount)
                throw ruleBroken(source, line, static_cast<int>(c) + 1,
                                 "tile " + std::to_string(tile) + ", the tile set has " + std::to_string(tileCount));
            grid.cells.push_back(static_cast<std::uint8_t>(tile));
        }
        ++grid.rows;
    }
    return grid;
}

}  // namespace datagen
