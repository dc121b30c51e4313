/*
 * Turns a text grid of cells into tile numbers. A cell that names a tile keeps it; one that names
 * a rule gets its tile from the cells around it, or for woods from a hash of its position.
 * Neighbours are read from the grid and not from tiles already laid, so the order of the cells
 * does not matter. A layout that has no fitting piece throws instead of getting a near match.
 */
#include "datagen/field_map.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "datagen/field_tiles.h"
#include "datagen/map_grid.h"
#include "datagen/world_ground.h"

namespace datagen::field {

namespace {

constexpr int kSide = static_cast<int>(kFieldSide);

constexpr std::array<std::string_view, 6> kRules{"meadow", "stream", "reeds", "lilies", "bridge", "woods"};

// Neither path nor stream, so meadow at the edge gets no verge on its outer side and a stream
// there ends in a bank.
const MapKey kBeyondTheEdge{-1, "woods"};

const MapKey& cellAt(const MapGrid& grid, int column, int row)
{
    if (column < 0 || row < 0 || column >= kSide || row >= kSide) return kBeyondTheEdge;
    return grid.at(column, row);
}

// A bridge counts as path here and as stream below: meadow beside it gets a verge, and water
// beside it sees no bank.
bool isPath(const MapKey& cell) { return cell.tile == kPath || cell.rule == "bridge"; }
bool isStream(const MapKey& cell)
{
    return cell.rule == "stream" || cell.rule == "reeds" || cell.rule == "lilies" || cell.rule == "bridge";
}

std::uint8_t vergeTile(const MapGrid& grid, int column, int row)
{
    const int sides = (isPath(cellAt(grid, column, row - 1)) ? kSideN : 0) |
                      (isPath(cellAt(grid, column + 1, row)) ? kSideE : 0) |
                      (isPath(cellAt(grid, column, row + 1)) ? kSideS : 0) |
                      (isPath(cellAt(grid, column - 1, row)) ? kSideW : 0);
    switch (sides) {
    case 0: return kMeadow;
    case kSideN: return kVergeN;
    case kSideE: return kVergeE;
    case kSideS: return kVergeS;
    case kSideW: return kVergeW;
    case kSideN | kSideE: return kVergeNE;
    case kSideS | kSideE: return kVergeSE;
    case kSideS | kSideW: return kVergeSW;
    case kSideN | kSideW: return kVergeNW;
    // Path on two opposite sides, or on three or more, ends here.
    default: throw std::invalid_argument(grid.position(column, row) + ": meadow with no verge tile for the path round it");
    }
}

// Which of the stream's three columns a cell lies in, and whether the
// bridge crosses just south or north of it.
std::uint8_t streamTile(const MapGrid& grid, int column, int row)
{
    const bool west = !isStream(cellAt(grid, column - 1, row));
    const bool east = !isStream(cellAt(grid, column + 1, row));
    if (west && east) throw std::invalid_argument(grid.position(column, row) + ": the stream is one cell wide here");
    // For a stream in columns 10 to 12 this gives 0, 1 and 2; in a wider one all inner cells give
    // 1.
    const int across = west ? 0 : east ? 2 : 1;
    // The sums need each set of three tiles numbered in a row from west to east. With a bridge on
    // both sides, the rail wins.
    if (cellAt(grid, column, row + 1).rule == "bridge") return static_cast<std::uint8_t>(kRailWest + across);
    if (cellAt(grid, column, row - 1).rule == "bridge") return static_cast<std::uint8_t>(kBridgeFaceWest + across);
    return static_cast<std::uint8_t>(kStreamWest + across);
}

std::uint8_t woodsTile(int column, int row)
{
    const double pick = latticeHash(401, column, row);
    if (pick < 0.45) return kOak;
    if (pick < 0.85) return kPine;
    return kBush;
}

std::uint8_t tileFor(const MapGrid& grid, int column, int row)
{
    const MapKey& cell = grid.at(column, row);
    if (cell.tile >= 0) return static_cast<std::uint8_t>(cell.tile);
    if (cell.rule == "bridge") return kPath;
    if (cell.rule == "stream") return streamTile(grid, column, row);
    if (cell.rule == "reeds") {
        // This also refuses reeds directly north or south of a bridge, where streamTile returns a
        // rail or a bridge face.
        if (streamTile(grid, column, row) != kStreamWest)
            throw std::invalid_argument(grid.position(column, row) + ": reeds grow on the stream's west bank");
        return kReeds;
    }
    if (cell.rule == "lilies") {
        if (streamTile(grid, column, row) != kStream)
            throw std::invalid_argument(grid.position(column, row) + ": lilies need the stream's open water");
        return kLilies;
    }
    if (cell.rule == "meadow") return vergeTile(grid, column, row);
    // Woods has no test of its own, so a rule added to kRules without a branch above would be laid
    // as woods.
    return woodsTile(column, row);
}

}  // namespace

FieldMap layFieldMap(const std::filesystem::path& source)
{
    const MapGrid grid = readMapGrid(source, {kFieldTileCount, kRules, kSide, kSide});
    FieldMap map{};
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = tileFor(grid, column, row);
    return map;
}

}  // namespace datagen::field
