#include "datagen/world_map.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "datagen/world_ground.h"
#include "datagen/world_tiles.h"

namespace datagen {

namespace {

// The map is a torus in the rotating views: the river across the top runs on
// from the bottom row, the forest on the right runs on into the left. The road
// (columns 29, 30) crosses the river on a causeway and is the way out.
//
//   ~ water (shores found from the neighbours)   L water lilies   | causeway
//   # cobbles   . grass, here and there in flower   : flowers   % forest
//   T oak   P pine   b bush   o boulder   f flower bed   F fountain
//   = fence   W stone wall   g vegetables
//   R clay roof   S slate roof (two rows: north and south slope)
//   w wall with window   d wall with door
constexpr std::array<std::string_view, kWorldMapSide> kLayout{{
        "~~~~~~~~~~~~~L~~~~~~~L~~~~~~~||~~~~~~L~~~~~~~~~L~~",
        "~~~~~~L~~~~~~~~~~~~~~~~~~~~~~||~~~~~~~~~~~L~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~||~~~~~~~~~~~~~~~~~~~",
        "%%%%.....o....b.....o........##....o.....b.T.%%%%%",
        "%%%%.Pggg..ff....b...T..:....##........fff.P.%%%%%",
        "%%%%P.RRR..SSSS..RRRT..:...f.##..RRRR..SSS.T.%%%%%",
        "%%%%..RRR.bSSSS.oRRR..b....f.##..RRRRb.SSS...%%%%%",
        "%%%%..wdw..wwdw..wdw....f.b..##..wdww..wdw...%%%%%",
        "%%%%.######################################..%%%%%",
        "%%%%......f.....b......f.....##.....f......b.%%%%%",
        "%%%%%.SSSS..RRR...RRRR..T.T..##..SSS..RRRR...%%%%%",
        "%%%%%.SSSS..RRR...RRRR.......##..SSS..RRRR...%%%%%",
        "%%%%..wwdw..wdw...wdww...T.T.##..dww..wwdw..T%%%%%",
        "%%%%.######################################T.%%%%%",
        "%%%%..========.b=====........##..............%%%%%",
        "%%%%.Tgggggggg..ggggg.T......##.......WWWWWW.%%%%%",
        "%%%%.Pgggggggg..ggggg...bT#########Tb.Wf..fW.%%%%%",
        "%%%%P.========...........###########..Wf:.fW.%%%%%",
        "%%%%......T...b......P..b####f#f####b.Wf.:fW.%%%%%",
        "%%%%.......b.....f.......#####F#####..Wf..fW.%%%%%",
        "%%%%..RRRR..SSSS..RRRR..b####f#f####b.WW..WW%%%%%%",
        "%%%%..RRRR..SSSS..RRRRT..###########.........%%%%%",
        "%%%%..wdww..wwdw..wdww..bT#########Tb........%%%%%",
        "%%%%.######################################..%%%%%",
        "%%%%..T..........P.#.........##.............T%%%%%",
        "%%%%.TT...........P#.=======T##T.==========T.%%%%%",
        "%%%%...~~~~~~~~~~o.#.ggggggg.##..gggggggggg.T%%%%%",
        "%%%%%..~~~~~~~~~~..#.ggggggg.##..gggggggggg..%%%%%",
        "%%%%%..~~~L~~~~~~.T#.=======T##Tb..........T.%%%%%",
        "%%%%%..~~~~~L~~~~..#.........##..gggggggggg..%%%%%",
        "%%%%.b.~~~~~~~L~~..#.ggggggg.##..gggggggggg..%%%%%",
        "%%%%...~~~~~~~~~~..#.gggggggT##T.==========..%%%%%",
        "%%%%...~~~~~~~~~~o.#.=======.##..............%%%%%",
        "%%%%.P..b.........T#.........##.............%%%%%%",
        "%%%%..P........T.T.#.RRRRSSS.##..SSSS.RRRR..%%%%%%",
        "%%%%...T........T..#.RRRRSSS.##..SSSS.RRRR...%%%%%",
        "%%%%.P.......P.....#.wdwwwdw.##..wwdw.wdww...%%%%%",
        "%%%%..P...P........########################..%%%%%",
        "%%%%....b..........#..:......##.....:...:...T%%%%%",
        "%%%%..SSSS..RRRo...#....::T..##............b.%%%%%",
        "%%%%..SSSS..RRR.b..#..b.....T##P.T..T..T..T..%%%%%",
        "%%%%..wdww..wdw....#....ff...##..............%%%%%",
        "%%%%.###############..:..:...##...T..T..T..T.%%%%%",
        "%%%%..gggg.ff:.......~~~~~~..##.b............%%%%%",
        "%%%%%%====......P...b~~L~~~.P##T.T..T..T..T%%%%%%%",
        "%%%%%....T...::......~~~~~~o.##..............%%%%%",
        "%%%%.P...:....P.:....~~~~~~..##...T..T..T..T.%%%%%",
        "%%%%...T::.T.....T..T...b....##...:...:..:.T.%%%%%",
        "%%%%.........................##...........T..%%%%%",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~||~~~~~~~~~~~~~~~~~~~",
}};

char cellAt(int column, int row)
{
    const auto wrapped = [](int v) { return (v % kWorldMapSide + kWorldMapSide) % kWorldMapSide; };
    return kLayout[static_cast<std::size_t>(wrapped(row))][static_cast<std::size_t>(wrapped(column))];
}

bool isWet(char cell)
{
    return cell == '~' || cell == 'L' || cell == '|';
}

// A corner lies in water when all four tiles around it are water.
bool wetCorner(int column, int row)
{
    return isWet(cellAt(column - 1, row - 1)) && isWet(cellAt(column, row - 1)) &&
           isWet(cellAt(column - 1, row)) && isWet(cellAt(column, row));
}

std::uint8_t waterTile(int column, int row)
{
    const int corners = (wetCorner(column, row) ? kCornerNW : 0) |
                        (wetCorner(column + 1, row) ? kCornerNE : 0) |
                        (wetCorner(column, row + 1) ? kCornerSW : 0) |
                        (wetCorner(column + 1, row + 1) ? kCornerSE : 0);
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
        throw std::logic_error("no shore tile for the water at column " + std::to_string(column) + ", row " +
                               std::to_string(row));
    }
}

std::uint8_t roofTile(char kind, int column, int row)
{
    const bool north = cellAt(column, row - 1) != kind;
    const bool south = cellAt(column, row + 1) != kind;
    const bool left = cellAt(column - 1, row) != kind;
    const bool right = cellAt(column + 1, row) != kind;
    if (north == south || (left && right)) {
        throw std::logic_error("roof needs two rows and two columns at column " + std::to_string(column) +
                               ", row " + std::to_string(row));
    }
    const int first = kind == 'R' ? (north ? kClayRoofNL : kClayRoofSL) : (north ? kSlateRoofNL : kSlateRoofSL);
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

std::uint8_t tileFor(int column, int row)
{
    const char cell = cellAt(column, row);
    switch (cell) {
    case '~': return waterTile(column, row);
    case 'L':
        if (waterTile(column, row) != kWater) {
            throw std::logic_error("lilies need open water at column " + std::to_string(column));
        }
        return kLilies;
    case '|':
    case '#': return kCobble;
    case '.': return meadowTile(column, row);
    case ':': return kFlowerGrass;
    case '%': return forestTile(column, row);
    case 'T': return kOak;
    case 'P': return kPine;
    case 'b': return kBush;
    case 'o': return kBoulder;
    case 'f': return kFlowerBed;
    case 'F': return kFountain;
    case '=': return kFence;
    case 'W': return kStoneWall;
    case 'g': return kVegetables;
    case 'R':
    case 'S': return roofTile(cell, column, row);
    case 'w': return kWallWindow;
    case 'd': return kWallDoor;
    default: throw std::logic_error(std::string("unknown map cell '") + cell + "'");
    }
}

}  // namespace

WorldMap layWorldMap()
{
    WorldMap map{};
    for (int row = 0; row < kWorldMapSide; ++row) {
        if (kLayout[static_cast<std::size_t>(row)].size() != kWorldMapSide) {
            throw std::logic_error("map row " + std::to_string(row) + " is not 50 cells wide");
        }
        for (int column = 0; column < kWorldMapSide; ++column) {
            map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = tileFor(column, row);
        }
    }
    return map;
}

}  // namespace datagen
