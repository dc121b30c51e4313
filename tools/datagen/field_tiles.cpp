#include "datagen/field_tiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "datagen/tile_painting.h"

namespace datagen::field {

namespace {

// --- The path -----------------------------------------------------------------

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

// --- The bridge ---------------------------------------------------------------

constexpr std::array<int, 2> kBridgePosts{4, 14};

// The stream north of the bridge: the bridge's rail along the tile's foot,
// its posts standing above it.
TilePicture withRail(TilePicture tile)
{
    for (int x = 0; x < kTileSide; ++x) {
        pixel(tile, x, 16) = colourOf(Material::lightWood, 6);
        pixel(tile, x, 17) = colourOf(Material::lightWood, 4);
        pixel(tile, x, 18) = colourOf(Material::darkWood, 2);
        pixel(tile, x, 19) = colourOf(Material::darkWood, 4);
    }
    for (int post : kBridgePosts) {
        for (int y = 12; y <= 18; ++y) {
            pixel(tile, post, y) = colourOf(Material::lightWood, y == 12 ? 7 : 6);
            pixel(tile, post + 1, y) = colourOf(Material::lightWood, y == 12 ? 5 : 4);
            pixel(tile, post + 2, y) = colourOf(Material::darkWood, 1);
        }
    }
    return tile;
}

// The stream south of the bridge: the bridge's timber face along the top,
// its shadow on the water and, in open water, the piles it stands on.
TilePicture belowFace(TilePicture tile, bool piles)
{
    for (int x = 0; x < kTileSide; ++x) {
        pixel(tile, x, 0) = colourOf(Material::lightWood, 3);
        for (int y = 1; y <= 3; ++y) {
            pixel(tile, x, y) = colourOf(Material::darkWood, x % 5 == 0 ? 0 : (y == 1 ? 3 : 2));
        }
        pixel(tile, x, 4) = colourOf(Material::darkWood, 0);
        pixel(tile, x, 5) = darker(pixel(tile, x, 5), 3);
        pixel(tile, x, 6) = darker(pixel(tile, x, 6), 2);
        pixel(tile, x, 7) = darker(pixel(tile, x, 7), 1);
    }
    if (piles) {
        for (int post : kBridgePosts) {
            for (int y = 5; y <= 9; ++y) {
                pixel(tile, post, y) = colourOf(Material::darkWood, 3);
                pixel(tile, post + 1, y) = colourOf(Material::darkWood, 1);
            }
            for (int x = post - 1; x <= post + 2; ++x) pixel(tile, x, 10) = colourOf(Material::shallowWater, 3);
        }
    }
    return tile;
}

// --- The fence and its gate -----------------------------------------------------

// The village's fence ends on its right-hand post; grass beyond.
TilePicture fenceEnd(TilePicture tile)
{
    for (int y = 0; y < kTileSide; ++y) {
        for (int x = 16; x < kTileSide; ++x) pixel(tile, x, y) = grassAt(x, y);
    }
    return tile;
}

// An open gateway: the fence's rails stop at two tall posts under a cross
// beam, and the path runs out through it.
TilePicture gate()
{
    TilePicture tile = paint([](int x, int y) {
        const double halfWidth = 5.0 + std::max(0, y - 12) * 0.75 + 0.8 * (tileNoise(321, 0, y, 1, 4) - 0.5);
        const double off = std::abs(x - 9.5);
        if (off < halfWidth - 0.5) return pathAt(x, y);
        if (off < halfWidth + 0.5) return darker(grassAt(x, y), 1);
        return grassAt(x, y);
    });
    // The rails of the fence on either side, as the fence tiles draw them.
    for (int x : {0, 1, 2, 17, 18, 19}) fenceRailColumn(tile, x);
    // Two stout posts, lit from the left, under a cross beam that overhangs them.
    for (int post : {2, 14}) {
        for (int y = 1; y <= 17; ++y) {
            pixel(tile, post, y) = colourOf(Material::lightWood, 6);
            pixel(tile, post + 1, y) = colourOf(Material::lightWood, 5);
            pixel(tile, post + 2, y) = colourOf(Material::lightWood, 3);
            pixel(tile, post + 3, y) = colourOf(Material::darkWood, 1);
        }
        pixel(tile, post + 4, 17) = darker(pixel(tile, post + 4, 17), 2);
        pixel(tile, post + 4, 18) = darker(pixel(tile, post + 4, 18), 1);
    }
    for (int x = 1; x <= 18; ++x) {
        pixel(tile, x, 1) = colourOf(Material::lightWood, 7);
        pixel(tile, x, 2) = colourOf(Material::lightWood, 5);
        pixel(tile, x, 3) = colourOf(Material::darkWood, 2);
        if (x > 5 && x < 14) {
            pixel(tile, x, 4) = darker(pixel(tile, x, 4), 2);
            pixel(tile, x, 5) = darker(pixel(tile, x, 5), 1);
        }
    }
    return tile;
}

// --- The crag and its cave ------------------------------------------------------

constexpr int kCragColumns = 3;
constexpr int kCragRows = 2;
constexpr double kCragCentreX = 30.0, kCragCentreY = 19.5;
constexpr double kCragRadiusX = 26.0, kCragRadiusY = 16.0;
constexpr int kCragFoot = 37;  // the last row of rock; the ring below stays meadow
constexpr double kMouthX = 29.5;
constexpr double kMouthHalfWidth = 6.0;
constexpr int kMouthArchRow = 27;  // where the rounded top of the mouth meets its sides
constexpr int kCaveFloorRow = 35;  // from here down the path runs into the cave

// The crag as one 60x40 picture over the meadow, in pixels of the whole.
std::uint8_t cragAt(int x, int y)
{
    const double dx = x - kCragCentreX, dy = y - kCragCentreY;
    const double angle = std::atan2(dy, dx);
    const double rim = 1.0 + 0.07 * std::cos(5.0 * angle + 0.4) + 0.04 * std::cos(9.0 * angle + 1.3);
    const double ex = dx / kCragRadiusX, ey = dy / kCragRadiusY;
    const double reach = std::sqrt(ex * ex + ey * ey) / rim;  // below 1 inside the rock

    const double mx = x - kMouthX;
    const double archY = y - kMouthArchRow;
    const bool inMouth = y >= kMouthArchRow ? std::abs(mx) < kMouthHalfWidth
                                            : mx * mx + 1.6 * archY * archY < kMouthHalfWidth * kMouthHalfWidth;
    const bool onPath = y >= kCaveFloorRow - 2 && std::abs(mx) < 5.0 + (y - kCaveFloorRow + 2) * 0.9;
    if (onPath && (y >= kCaveFloorRow || !inMouth)) return pathAt(x, y);
    if (inMouth) {
        if (y >= kCaveFloorRow - 4) return darker(pathAt(x, y), 2 + (kCaveFloorRow - y));
        return colourOf(Material::dusk, y < kMouthArchRow - 2 ? 0 : 1);
    }
    if (reach < 1.0 && y <= kCragFoot) {
        const double light = domeLight(ex / rim * 10.0, ey / rim * 10.0, 10.6);
        double value = 0.4 + 5.8 * light + 0.9 * (latticeHash(331, x, y) - 0.5);
        const int ledge = y + static_cast<int>(3.0 * tileNoise(332, x, 0, 5, 1));
        if (ledge % 7 == 0) value -= 1.8;
        else if (ledge % 7 == 1) value += 0.8;
        if (reach > 0.94 || y >= kCragFoot - 1) value -= 1.3;
        // The lip over the mouth lies in shadow.
        const bool overMouth = std::abs(mx) < kMouthHalfWidth + 1.5 && y < kCaveFloorRow && y > 15;
        if (overMouth) value -= 1.5;
        if (light > 0.75 && latticeHash(333, x, y) < 0.12) return colourOf(Material::olive, shadeValue(value - 1.0));
        return colourOf(Material::rock, shadeValue(value));
    }
    // The crag's shadow falls to the lower right, off the ring of meadow round the picture.
    const bool ring = x == 0 || y == 0 || x == kCragColumns * kTileSide - 1 || y == kCragRows * kTileSide - 1;
    if (reach < 1.12 && dx + dy > 4.0 && !ring) {
        return darker(grassAt(x, y), 2);
    }
    return grassAt(x, y);
}

TilePicture cragPiece(int column, int row)
{
    return paint([=](int x, int y) { return cragAt(column * kTileSide + x, row * kTileSide + y); });
}

// --- Plants and stones --------------------------------------------------------

TilePicture stones()
{
    TilePicture tile = paint(grassAt);
    struct Stone {
        double x, y, rx, ry;
    };
    constexpr std::array<Stone, 4> kStones{
        {{6.0, 6.5, 3.4, 2.6}, {13.0, 9.0, 4.0, 3.0}, {7.0, 14.0, 2.6, 2.0}, {14.5, 15.0, 1.8, 1.4}}};
    for (const Stone& s : kStones) castShadow(tile, s.x + 1.2, s.y + 1.0, s.rx + 0.6, s.ry + 0.5);
    for (const Stone& s : kStones) {
        for (int y = 0; y < kTileSide; ++y) {
            for (int x = 0; x < kTileSide; ++x) {
                const double ex = (x - s.x) / s.rx, ey = (y - s.y) / s.ry;
                if (ex * ex + ey * ey >= 1.0) continue;
                const double light = domeLight(ex * 4.0, ey * 4.0, 4.4);
                pixel(tile, x, y) = colourOf(Material::rock, shadeValue(1.0 + 6.0 * light));
            }
        }
    }
    return tile;
}

// A felled tree's stump: its cut face with the year rings, bark round it,
// roots running into the grass.
TilePicture stump()
{
    TilePicture tile = paint(grassAt);
    castShadow(tile, 11.5, 12.5, 6.5, 5.0);
    constexpr std::array<std::pair<int, int>, 4> kRoots{{{-1, 1}, {1, 1}, {-1, 0}, {1, 0}}};
    for (auto [dx, dy] : kRoots) {
        for (int k = 4; k <= 7; ++k) {
            pixel(tile, 9 + dx * k, 12 + dy * (k - 3)) = colourOf(Material::darkWood, k == 7 ? 1 : 2);
        }
    }
    constexpr double cx = 9.5, cy = 9.0, rx = 5.0, ry = 4.0;
    for (int y = 0; y < kTileSide; ++y) {
        for (int x = 0; x < kTileSide; ++x) {
            const double ex = (x - cx) / rx;
            const double side = (y - cy) / ry;
            if (std::abs(ex) < 1.0 && side > 0.0 && y <= 14) {
                pixel(tile, x, y) = colourOf(Material::darkWood, (x + y) % 3 == 0 ? 1 : 3);  // the bark below the cut
            }
            const double d = std::sqrt(ex * ex + side * side);
            if (d >= 1.0) continue;
            if (d > 0.8) {
                pixel(tile, x, y) = colourOf(Material::darkWood, 2);
                continue;
            }
            const double ring = d * 4.0 - std::floor(d * 4.0);
            pixel(tile, x, y) = colourOf(Material::lightWood, ring < 0.35 ? 3 : (d < 0.2 ? 6 : 5));
        }
    }
    return tile;
}

TilePicture poppies()
{
    TilePicture tile = paint(grassAt);
    constexpr std::array<std::pair<int, int>, 6> kFlowers{{{4, 4}, {12, 3}, {15, 9}, {8, 9}, {4, 14}, {13, 15}}};
    for (auto [x, y] : kFlowers) {
        pixel(tile, x, y + 2) = colourOf(Material::leaf, 3);
        pixel(tile, x, y) = colourOf(Material::redFlower, 6);
        pixel(tile, x + 1, y) = colourOf(Material::redFlower, 5);
        pixel(tile, x, y + 1) = colourOf(Material::redFlower, 4);
        pixel(tile, x + 1, y + 1) = colourOf(Material::dusk, 1);
    }
    return tile;
}

// Reeds and bulrushes along the land side of the stream's west bank.
TilePicture reeds(TilePicture tile)
{
    constexpr std::array<std::pair<int, int>, 7> kStems{{{5, 6}, {7, 3}, {8, 12}, {6, 15}, {9, 8}, {4, 11}, {8, 18}}};
    for (std::size_t i = 0; i < kStems.size(); ++i) {
        const auto [x, foot] = kStems[i];
        for (int k = 0; k < 5; ++k) {
            pixel(tile, x, foot - k) = colourOf(i % 2 ? Material::olive : Material::leaf, 2 + k);
        }
        if (i % 3 == 0) {
            pixel(tile, x, foot - 5) = colourOf(Material::soil, 2);
            pixel(tile, x, foot - 6) = colourOf(Material::soil, 1);
        }
    }
    return tile;
}

}  // namespace

FieldTileSet drawFieldTiles()
{
    const WorldTileSet village = drawWorldTiles();
    FieldTileSet set{};
    set[kMeadow] = village[datagen::kGrass];
    set[kPath] = paint(pathAt);
    set[kDaisies] = village[datagen::kFlowerGrass];
    constexpr std::array<std::pair<Tile, int>, 8> kVerges{{{kVergeN, kSideN},
                                                           {kVergeE, kSideE},
                                                           {kVergeS, kSideS},
                                                           {kVergeW, kSideW},
                                                           {kVergeNE, kSideN | kSideE},
                                                           {kVergeSE, kSideS | kSideE},
                                                           {kVergeSW, kSideS | kSideW},
                                                           {kVergeNW, kSideN | kSideW}}};
    for (auto [tile, sides] : kVerges) set[tile] = verge(sides);
    // A stream three tiles wide: water along the east side of its west bank,
    // along the west side of its east bank.
    set[kStreamWest] = village[datagen::kShoreE];
    set[kStream] = village[datagen::kWater];
    set[kStreamEast] = village[datagen::kShoreW];
    set[kRailWest] = withRail(set[kStreamWest]);
    set[kRail] = withRail(set[kStream]);
    set[kRailEast] = withRail(set[kStreamEast]);
    set[kBridgeFaceWest] = belowFace(set[kStreamWest], false);
    set[kBridgeFace] = belowFace(set[kStream], true);
    set[kBridgeFaceEast] = belowFace(set[kStreamEast], false);
    set[kGate] = gate();
    set[kFence] = village[datagen::kFence];
    set[kFenceEnd] = fenceEnd(village[datagen::kFence]);
    set[kOak] = village[datagen::kOak];
    set[kPine] = village[datagen::kPine];
    set[kBush] = village[datagen::kBush];
    set[kBoulder] = village[datagen::kBoulder];
    set[kStones] = stones();
    set[kCragNW] = cragPiece(0, 0);
    set[kCragN] = cragPiece(1, 0);
    set[kCragNE] = cragPiece(2, 0);
    set[kCragSW] = cragPiece(0, 1);
    set[kCave] = cragPiece(1, 1);
    set[kCragSE] = cragPiece(2, 1);
    set[kLilies] = village[datagen::kLilies];
    set[kPoppies] = poppies();
    set[kStump] = stump();
    set[kReeds] = reeds(set[kStreamWest]);
    return set;
}

}  // namespace datagen::field
