#include "datagen/world_map.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "datagen/map_grid.h"
#include "datagen/world_ground.h"
#include "datagen/world_tiles.h"

namespace datagen {

namespace {

constexpr int kSide = static_cast<int>(kWorldSide);

constexpr std::array<std::string_view, 7> kRules{"water", "lilies", "causeway", "meadow",
                                                 "forest", "clay-roof", "slate-roof"};

// The map is a torus in the rotating views: a cell's neighbours wrap round.
const MapKey& cellAt(const MapGrid& grid, int column, int row)
{
    const auto wrapped = [](int v) { return (v % kSide + kSide) % kSide; };
    return grid.at(wrapped(column), wrapped(row));
}

bool isWet(const MapKey& cell)
{
    return cell.rule == "water" || cell.rule == "lilies" || cell.rule == "causeway";
}

// A corner lies in water when all four tiles around it are water.
bool wetCorner(const MapGrid& grid, int column, int row)
{
    return isWet(cellAt(grid, column - 1, row - 1)) && isWet(cellAt(grid, column, row - 1)) &&
           isWet(cellAt(grid, column - 1, row)) && isWet(cellAt(grid, column, row));
}

std::uint8_t waterTile(const MapGrid& grid, int column, int row)
{
    const int corners = (wetCorner(grid, column, row) ? kCornerNW : 0) |
                        (wetCorner(grid, column + 1, row) ? kCornerNE : 0) |
                        (wetCorner(grid, column, row + 1) ? kCornerSW : 0) |
                        (wetCorner(grid, column + 1, row + 1) ? kCornerSE : 0);
    switch (corners) {
    case kCornerNW | kCornerNE | kCornerSW | kCornerSE: return kWater;
    case kCornerSE: return kShoreSE;
    case kCornerSW: return kShoreSW;
    case kCornerNE: return kShoreNE;
    case kCornerNW: return kShoreNW;
    case kCornerSW | kCornerSE: return kShoreS;
    case kCornerNW | kCornerNE: return kShoreN;
    case kCornerNE | kCornerSE: return kShoreE;
    case kCornerNW | kCornerSW: return kShoreW;
    default:
        throw std::invalid_argument(grid.position(column, row) + ": water with no shore tile for its neighbours");
    }
}

std::uint8_t roofTile(const MapGrid& grid, int column, int row)
{
    const MapKey& kind = grid.at(column, row);
    const bool north = cellAt(grid, column, row - 1) != kind;
    const bool south = cellAt(grid, column, row + 1) != kind;
    const bool left = cellAt(grid, column - 1, row) != kind;
    const bool right = cellAt(grid, column + 1, row) != kind;
    if (north == south || (left && right))
        throw std::invalid_argument(grid.position(column, row) + ": a roof is two rows high and two columns wide");
    const int first = kind.rule == "clay-roof" ? (north ? kClayRoofNL : kClayRoofSL) : (north ? kSlateRoofNL : kSlateRoofSL);
    return static_cast<std::uint8_t>(first + (left ? 0 : right ? 2 : 1));
}

// Grass in flower here and there; the hash keeps the choice the same on every run.
std::uint8_t meadowTile(int column, int row)
{
    return latticeHash(201, column, row) < 0.16 ? kFlowerGrass : kGrass;
}

std::uint8_t forestTile(int column, int row)
{
    const double pick = latticeHash(202, column, row);
    if (pick < 0.46) return kOak;
    if (pick < 0.84) return kPine;
    if (pick < 0.91) return kBush;
    if (pick < 0.93) return kBoulder;
    return meadowTile(column, row);
}

std::uint8_t tileFor(const MapGrid& grid, int column, int row)
{
    const MapKey& cell = grid.at(column, row);
    if (cell.tile >= 0) return static_cast<std::uint8_t>(cell.tile);
    if (cell.rule == "water") return waterTile(grid, column, row);
    if (cell.rule == "lilies") {
        if (waterTile(grid, column, row) != kWater)
            throw std::invalid_argument(grid.position(column, row) + ": lilies need open water");
        return kLilies;
    }
    if (cell.rule == "causeway") return kCobble;
    if (cell.rule == "meadow") return meadowTile(column, row);
    if (cell.rule == "forest") return forestTile(column, row);
    return roofTile(grid, column, row);
}

}  // namespace

WorldMap layWorldMap(const std::filesystem::path& source)
{
    const MapGrid grid = readMapGrid(source, {kWorldTileCount, kRules, kSide, kSide});
    WorldMap map{};
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = tileFor(grid, column, row);
    return map;
}

}  // namespace datagen
