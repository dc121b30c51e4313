#include "datagen/field_tiles.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "datagen/art_sources.h"
#include "datagen/tile_painting.h"
#include "datagen/tile_sheet.h"
#include "datagen/world_tiles.h"

namespace datagen::field {

namespace {

// Trodden earth with sand worn into it and a few pebbles, repeating every
// tile so that the path runs on without a seam.
std::uint8_t pathAt(int x, int y)
{
    x = wrapPixel(x);
    y = wrapPixel(y);
    constexpr double kPebble = 0.965;
    const double grain = latticeHash(301, x, y);
    if (grain > kPebble) return colourOf(Material::rock, 5);
    if (latticeHash(301, wrapPixel(x - 1), wrapPixel(y - 1)) > kPebble) return colourOf(Material::soil, 2);
    const double value = 4.2 + 1.0 * (tileNoise(302, x, y, 4, 4) - 0.5) + 1.1 * (grain - 0.5);
    if (tileNoise(303, x, y, 10, 10) > 0.78) return colourOf(Material::sand, shadeValue(value - 1.5));
    return colourOf(Material::soil, shadeValue(value));
}

// How deep the path has worn into the grass `along` pixels along one side:
// 2 to 6 pixels, the same at both ends of the side, so that verges of the
// same side run on from tile to tile.
double wornDepth(int side, int along)
{
    return 2.0 + 4.0 * tileNoise(static_cast<std::uint32_t>(310 + side), along, 0, 5, 1);
}

TilePicture verge(int sides)
{
    return paint([sides](int x, int y) {
        // Distance into the grass past the worn edge of the nearest bordering side.
        double intoGrass = kTileSide;
        auto border = [&](int side, int fromEdge, int along) {
            if (sides & side) intoGrass = std::min(intoGrass, fromEdge + 0.5 - wornDepth(side, along));
        };
        border(kSideN, y, x);
        border(kSideS, kTileSide - 1 - y, x);
        border(kSideW, x, y);
        border(kSideE, kTileSide - 1 - x, y);
        if (intoGrass <= -1.0) return pathAt(x, y);
        if (intoGrass <= 0.0) {
            // Blades hanging over the worn rim, which lies in their shade.
            return latticeHash(314, x, y) < 0.35 ? grassAt(x, y) : darker(pathAt(x, y), 1);
        }
        if (intoGrass <= 1.0) return darker(grassAt(x, y), 1);
        return grassAt(x, y);
    });
}

}  // namespace

FieldTileSet drawFieldTiles()
{
    constexpr std::array<std::pair<Tile, int>, 8> kVerges{{{kVergeN, kSideN},
                                                           {kVergeE, kSideE},
                                                           {kVergeS, kSideS},
                                                           {kVergeW, kSideW},
                                                           {kVergeNE, kSideN | kSideE},
                                                           {kVergeSE, kSideS | kSideE},
                                                           {kVergeSW, kSideS | kSideW},
                                                           {kVergeNW, kSideN | kSideW}}};
    // The tiles the field shares with the village. Its stream, three tiles
    // wide, is the village's water along the east side of its west bank and
    // along the west side of its east bank.
    constexpr std::array<std::pair<Tile, WorldTile>, 11> kFromVillage{{{kMeadow, datagen::kGrass},
                                                                       {kDaisies, datagen::kFlowerGrass},
                                                                       {kStreamWest, datagen::kShoreE},
                                                                       {kStream, datagen::kWater},
                                                                       {kStreamEast, datagen::kShoreW},
                                                                       {kFence, datagen::kFence},
                                                                       {kOak, datagen::kOak},
                                                                       {kPine, datagen::kPine},
                                                                       {kBush, datagen::kBush},
                                                                       {kBoulder, datagen::kBoulder},
                                                                       {kLilies, datagen::kLilies}}};
    std::vector<std::uint8_t> painted{kPath};
    for (const auto& [tile, sides] : kVerges) painted.push_back(tile);
    for (const auto& [tile, village] : kFromVillage) painted.push_back(tile);
    FieldTileSet set{};
    readTileSheet(artDirectory() / "tiles" / "kav2.txt", set, painted);
    const WorldTileSet village = drawWorldTiles();
    set[kPath] = paint(pathAt);
    for (const auto& [tile, sides] : kVerges) set[tile] = verge(sides);
    for (const auto& [tile, from] : kFromVillage) set[tile] = village[from];
    return set;
}

}  // namespace datagen::field
