#include "datagen/field_map.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "datagen/field_tiles.h"
#include "datagen/world_ground.h"

namespace datagen::field {

namespace {

constexpr int kSide = static_cast<int>(kFieldSide);

// fieldwalk starts at column 7, row 13, facing down the spur it stands on;
// the view scrolls up only once the character has come down to row 15, so
// every way north leaves the spur southwards first. The gate (exit 1) is
// in the fence at the top left, the cave (exit 2) in the crag across the
// bridge. Row 0, row 19, column 0 and column 19 are never shown and all block.
//
//   # path   H bridge (path over the stream)   ~ stream   r reeds   L lilies
//   . meadow (a verge where it borders the path)   : daisies   p poppies
//   % woods   T oak   P pine   b bush   o boulder   s stones   u stump
//   = fence   e its last post   G gate   <^> [C] the crag, C the cave mouth
constexpr std::array<std::string_view, kSide> kLayout{{
    "%%%%%%%%%~~~%%%%%%%%",
    "%===G===e~~~%TP%PT%%",
    "%.:.#...o~~~.T.<^>.%",
    "%T..#..:.~~~..:[C].%",
    "%P..#..sb~~~.o..#..%",
    "%.p.#....~~~.P..#.P%",
    "%.:.###..r~~..###..%",
    "%T....#.:~~~..#..o.%",
    "%.oo..#..~~~..#.T..%",
    "%.b...###HHH###..:.%",
    "%T..###..~~~..#..b.%",
    "%...#..T.~L~..#.u..%",
    "%.:.#....~~~..##...%",
    "%P..#..#.~~~.:.#.P.%",
    "%.p.#..#.r~~.T.#.:.%",
    "%...#..#.~~~.p.#.T.%",
    "%Tu.####.~~~...#...%",
    "%.b.....P~~~.:..so.%",
    "%%P%%T%%P~~~%T%%P%%%",
    "%%%%%%%%%~~~%%%%%%%%",
}};

char cellAt(int column, int row)
{
    if (column < 0 || row < 0 || column >= kSide || row >= kSide) return '%';
    return kLayout[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::string place(int column, int row)
{
    return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

bool isPath(char cell) { return cell == '#' || cell == 'H'; }
bool isStream(char cell) { return cell == '~' || cell == 'r' || cell == 'L' || cell == 'H'; }

std::uint8_t vergeTile(int column, int row)
{
    const int sides = (isPath(cellAt(column, row - 1)) ? kSideN : 0) |
                      (isPath(cellAt(column + 1, row)) ? kSideE : 0) |
                      (isPath(cellAt(column, row + 1)) ? kSideS : 0) |
                      (isPath(cellAt(column - 1, row)) ? kSideW : 0);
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
    default: throw std::logic_error("no verge tile for the meadow at " + place(column, row));
    }
}

// Which of the stream's three columns a cell lies in, and whether the
// bridge crosses just south or north of it.
std::uint8_t streamTile(int column, int row)
{
    const bool west = !isStream(cellAt(column - 1, row));
    const bool east = !isStream(cellAt(column + 1, row));
    if (west && east) throw std::logic_error("the stream is one tile wide at " + place(column, row));
    const int across = west ? 0 : east ? 2 : 1;
    if (cellAt(column, row + 1) == 'H') return static_cast<std::uint8_t>(kRailWest + across);
    if (cellAt(column, row - 1) == 'H') return static_cast<std::uint8_t>(kBridgeFaceWest + across);
    return static_cast<std::uint8_t>(kStreamWest + across);
}

std::uint8_t woodsTile(int column, int row)
{
    const double pick = latticeHash(401, column, row);
    if (pick < 0.45) return kOak;
    if (pick < 0.85) return kPine;
    return kBush;
}

std::uint8_t tileFor(int column, int row)
{
    const char cell = cellAt(column, row);
    switch (cell) {
    case '#':
    case 'H': return kPath;
    case '~': return streamTile(column, row);
    case 'r':
        if (streamTile(column, row) != kStreamWest) throw std::logic_error("reeds off the west bank at " + place(column, row));
        return kReeds;
    case 'L':
        if (streamTile(column, row) != kStream) throw std::logic_error("lilies out of open water at " + place(column, row));
        return kLilies;
    case '.': return vergeTile(column, row);
    case ':': return kDaisies;
    case 'p': return kPoppies;
    case '%': return woodsTile(column, row);
    case 'T': return kOak;
    case 'P': return kPine;
    case 'b': return kBush;
    case 'o': return kBoulder;
    case 's': return kStones;
    case 'u': return kStump;
    case '=': return kFence;
    case 'e': return kFenceEnd;
    case 'G': return kGate;
    case '<': return kCragNW;
    case '^': return kCragN;
    case '>': return kCragNE;
    case '[': return kCragSW;
    case 'C': return kCave;
    case ']': return kCragSE;
    default: throw std::logic_error(std::string("unknown field cell '") + cell + "' at " + place(column, row));
    }
}

}  // namespace

FieldMap layFieldMap()
{
    FieldMap map{};
    for (int row = 0; row < kSide; ++row) {
        if (kLayout[static_cast<std::size_t>(row)].size() != kFieldSide)
            throw std::logic_error("field row " + std::to_string(row) + " is not 20 cells wide");
        for (int column = 0; column < kSide; ++column)
            map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = tileFor(column, row);
    }
    return map;
}

}  // namespace datagen::field
