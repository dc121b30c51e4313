// Maps to and from their text grid.
#include "map_cells.h"

#include <stdexcept>
#include <string>

#include "data_access.h"
#include "datagen/file_writer.h"
#include "datagen/map_grid.h"
#include "datagen/tile_files.h"
#include "demobase/tiles.h"

namespace datapng {

namespace {

template <std::size_t Side>
MapCells loaded(const InFileDirectory& in)
{
    TileMap<Side, Side> map{};
    loadMap(in.name().c_str(), map);
    MapCells cells{static_cast<int>(Side), {}};
    for (const auto& row : map) cells.cells.insert(cells.cells.end(), row.begin(), row.end());
    return cells;
}

}  // namespace

MapCells loadMapCells(const Path& map)
{
    const std::size_t size = readBytes(map).size();
    const InFileDirectory in(map);
    if (size == mapFileBytes(kWorldSide, kWorldSide)) return loaded<kWorldSide>(in);
    if (size == mapFileBytes(kFieldSide, kFieldSide)) return loaded<kFieldSide>(in);
    throw std::runtime_error(map.string() + ": " + std::to_string(size) + " bytes, neither the world's map (" +
                             std::to_string(mapFileBytes(kWorldSide, kWorldSide)) + ") nor the field's (" +
                             std::to_string(mapFileBytes(kFieldSide, kFieldSide)) + ")");
}

void exportMapGrid(const Path& map, const Path& txt)
{
    const MapCells cells = loadMapCells(map);
    const std::string text = datagen::mapGridText(cells.side, cells.cells);
    datagen::writeDataFile(txt, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void importMapGrid(const Path& txt, const Path& map)
{
    // A map file holds any byte in a cell; the text's own keys say which.
    const datagen::MapGrid grid = datagen::readMapGrid(txt, {256, {}, 0, 0});
    datagen::writeDataFile(map, datagen::mapFile(datagen::tilesOf(grid)));
}

}  // namespace datapng
