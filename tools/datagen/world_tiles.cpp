#include "datagen/world_tiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "datagen/tile_painting.h"

namespace datagen {

namespace {

constexpr double kCentre = (kTileSide - 1) / 2.0;

// --- Shores ------------------------------------------------------------------

// How far into the water a pixel lies: the corner flags blended across the
// tile, shaken by noise that repeats every tile so shorelines run on across
// tile edges.
double wetness(int corners, int x, int y)
{
    const double u = (x + 0.5) / kTileSide;
    const double v = (y + 0.5) / kTileSide;
    auto flag = [&](int bit) { return (corners & bit) ? 1.0 : 0.0; };
    const double blend = flag(kCornerNW) * (1 - u) * (1 - v) + flag(kCornerNE) * u * (1 - v) +
                         flag(kCornerSW) * (1 - u) * v + flag(kCornerSE) * u * v;
    return blend + 0.32 * (tileNoise(61, x, y, 4, 4) - 0.5);
}

TilePicture shore(int corners)
{
    return paint([corners](int x, int y) {
        const double f = wetness(corners, x, y);
        if (f < 0.30) {
            return grassAt(x, y);
        }
        if (f < 0.36) {
            return darker(grassAt(x, y), 1);
        }
        if (f < 0.46) {
            return sandAt(x, y);
        }
        if (f < 0.51) {
            return colourOf(Material::sand, 2);
        }
        if (f < 0.55) {
            return colourOf(Material::shallowWater, latticeHash(62, x, y) < 0.5 ? 6 : 7);
        }
        return waterAt(x, y, std::clamp((f - 0.55) / 0.40, 0.0, 1.0));
    });
}

TilePicture lilies()
{
    TilePicture tile = shore(kCornerNW | kCornerNE | kCornerSW | kCornerSE);
    struct Pad {
        double x, y, radius, notch;
    };
    constexpr std::array<Pad, 3> kPads{{{5.5, 5.5, 3.4, 0.6}, {13.5, 11.5, 3.8, 2.4}, {6.5, 15.0, 2.6, 4.0}}};
    for (const Pad& pad : kPads) {
        for (int y = 0; y < kTileSide; ++y) {
            for (int x = 0; x < kTileSide; ++x) {
                const double dx = x - pad.x, dy = y - pad.y;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d > pad.radius) {
                    continue;
                }
                const double angle = std::atan2(dy, dx);
                const double offNotch = std::abs(std::remainder(angle - pad.notch, 2 * std::numbers::pi));
                if (d > 0.8 && offNotch < 0.35) {
                    continue;
                }
                const double light = domeLight(dx, dy, pad.radius + 1.5);
                const int shade = d > pad.radius - 0.9 ? 2 : shadeValue(2.5 + 3.5 * light);
                pixel(tile, x, y) = colourOf(Material::cabbage, shade);
            }
        }
    }
    // A water lily in bloom on the largest pad.
    const int fx = 14, fy = 11;
    for (auto [dx, dy] : std::array<std::pair<int, int>, 4>{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}}) {
        pixel(tile, fx + dx, fy + dy) = colourOf(Material::berry, dy < 0 || dx < 0 ? 7 : 5);
    }
    pixel(tile, fx, fy) = colourOf(Material::yellowFlower, 6);
    return tile;
}

// --- Plants and stones on grass --------------------------------------------

// Grass with daisies, buttercups and violets, kept clear of the tile edges.
TilePicture flowerGrass()
{
    TilePicture tile = paint(grassAt);
    struct Daisy {
        int x, y;
        Material petals;
    };
    constexpr std::array<Daisy, 4> kDaisies{{{4, 4, Material::white},
                                             {14, 6, Material::violetFlower},
                                             {8, 14, Material::white},
                                             {15, 15, Material::yellowFlower}}};
    for (const Daisy& d : kDaisies) {
        pixel(tile, d.x - 1, d.y) = colourOf(d.petals, 6);
        pixel(tile, d.x + 1, d.y) = colourOf(d.petals, 5);
        pixel(tile, d.x, d.y - 1) = colourOf(d.petals, 7);
        pixel(tile, d.x, d.y + 1) = colourOf(d.petals, 4);
        const Material heart = d.petals == Material::yellowFlower ? Material::orange : Material::yellowFlower;
        pixel(tile, d.x, d.y) = colourOf(heart, 5);
        pixel(tile, d.x + 1, d.y + 1) = darker(pixel(tile, d.x + 1, d.y + 1), 2);
    }
    constexpr std::array<std::pair<int, int>, 4> kBuds{{{10, 3}, {3, 10}, {11, 9}, {17, 11}}};
    for (std::size_t i = 0; i < kBuds.size(); ++i) {
        const auto [x, y] = kBuds[i];
        const Material kind = i % 2 ? Material::yellowFlower : Material::redFlower;
        pixel(tile, x, y) = colourOf(kind, 6);
        pixel(tile, x, y + 1) = colourOf(kind, 3);
    }
    return tile;
}

struct Clump {
    double dx, dy, radius, lift;  // lift: how far the clump stands above the others
};

// A leafy crown of overlapping clumps lit from the upper left: each pixel
// shows the highest clump over it, and a clump casts a dark seam on the one
// it overlaps.
void crown(TilePicture& tile, Material material, double cx, double cy, std::span<const Clump> clumps,
           std::uint32_t seed)
{
    struct Top {
        int clump;
        double height;
    };
    auto topAt = [&](int x, int y) {
        Top top{-1, -1e9};
        for (std::size_t i = 0; i < clumps.size(); ++i) {
            const Clump& c = clumps[i];
            const double dx = x - (cx + c.dx), dy = y - (cy + c.dy);
            const double rest = c.radius * c.radius - dx * dx - dy * dy;
            if (rest > 0.0 && c.lift + std::sqrt(rest) > top.height) {
                top = {static_cast<int>(i), c.lift + std::sqrt(rest)};
            }
        }
        return top;
    };
    for (int y = 0; y < kTileSide; ++y) {
        for (int x = 0; x < kTileSide; ++x) {
            const Top top = topAt(x, y);
            if (top.clump < 0) {
                continue;
            }
            const Clump& c = clumps[static_cast<std::size_t>(top.clump)];
            const double light = domeLight(x - (cx + c.dx), y - (cy + c.dy), c.radius);
            double value = 0.6 + 5.9 * light + 1.3 * (latticeHash(seed, x, y) - 0.5);
            // Shadow from a higher clump to the upper left, or the crown's own edge.
            const Top upperLeft = topAt(x - 1, y - 1);
            if (upperLeft.clump >= 0 && upperLeft.clump != top.clump && upperLeft.height > top.height) {
                value -= 2.0;
            }
            if (topAt(x + 1, y).clump < 0 || topAt(x, y + 1).clump < 0) {
                value -= 2.0;
            } else if (topAt(x - 1, y).clump < 0 || topAt(x, y - 1).clump < 0) {
                value -= 1.0;
            }
            pixel(tile, x, y) = colourOf(material, shadeValue(value));
        }
    }
}

TilePicture oak()
{
    TilePicture tile = paint(grassAt);
    castShadow(tile, 11.0, 11.2, 7.4, 7.2);
    constexpr std::array<Clump, 9> kClumps{{{0.0, 0.0, 4.6, 1.5},
                                            {-4.2, -3.0, 4.2, 0.0},
                                            {1.0, -5.0, 4.0, 0.4},
                                            {4.8, -2.0, 3.9, 0.2},
                                            {-5.0, 1.6, 3.8, 0.6},
                                            {-2.2, 5.0, 3.9, 0.3},
                                            {3.0, 4.6, 4.0, 0.0},
                                            {5.2, 1.8, 3.6, 0.5},
                                            {-1.4, -1.8, 3.2, 2.5}}};
    crown(tile, Material::leaf, 9.5, 9.2, kClumps, 71);
    return tile;
}

TilePicture bush()
{
    TilePicture tile = paint(grassAt);
    castShadow(tile, 11.0, 13.0, 7.0, 5.0);
    constexpr std::array<Clump, 4> kClumps{
        {{0, 0.6, 4.4, 1.0}, {-3.0, 1.2, 3.4, 0.0}, {3.1, 1.0, 3.4, 0.2}, {0.2, -2.4, 3.4, 0.5}}};
    crown(tile, Material::leaf, 9.5, 11.0, kClumps, 72);
    constexpr std::array<std::pair<int, int>, 6> kBerries{{{7, 9}, {11, 8}, {13, 12}, {8, 13}, {10, 11}, {6, 12}}};
    for (auto [x, y] : kBerries) {
        pixel(tile, x, y) = colourOf(Material::redFlower, 4);
        pixel(tile, x, y - 1) = colourOf(Material::redFlower, 7);
    }
    return tile;
}

// A conifer from above: a star of branch tips around a lit cone, with the
// branch layers showing as darker rings.
TilePicture pine()
{
    TilePicture tile = paint(grassAt);
    castShadow(tile, 11.0, 11.2, 7.4, 7.2);
    const double cx = kCentre, cy = kCentre - 0.2;
    for (int y = 0; y < kTileSide; ++y) {
        for (int x = 0; x < kTileSide; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double angle = std::atan2(dy, dx);
            const double edge = 9.2 - 2.4 * (0.5 + 0.5 * std::cos(9.0 * angle));
            if (d >= edge) {
                continue;
            }
            const double slope = d > 0.01 ? 0.75 : 0.0;
            const double nx = d > 0.01 ? dx / d * slope : 0.0, ny = d > 0.01 ? dy / d * slope : 0.0;
            const double light = std::clamp(-0.48 * nx - 0.56 * ny + 0.675 * 0.66, 0.0, 1.0);
            double value = 1.4 + 6.0 * light + 1.0 * (latticeHash(73, x, y) - 0.5);
            const double layer = d / 2.9 - std::floor(d / 2.9);
            if (layer > 0.75) {
                value -= 1.1;
            }
            if (d > edge - 1.0) {
                value -= 1.0;
            }
            pixel(tile, x, y) = colourOf(Material::pine, shadeValue(value));
        }
    }
    return tile;
}

TilePicture boulder()
{
    TilePicture tile = paint(grassAt);
    castShadow(tile, 11.0, 12.2, 7.4, 6.0);
    const double cx = 9.0, cy = 9.8;
    for (int y = 0; y < kTileSide; ++y) {
        for (int x = 0; x < kTileSide; ++x) {
            const double dx = x - cx, dy = (y - cy) * 1.15;
            const double angle = std::atan2(dy, dx);
            const double radius = 6.6 + 0.9 * std::cos(3.0 * angle + 0.7) + 0.5 * std::cos(5.0 * angle);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d >= radius) {
                continue;
            }
            const double light = domeLight(dx / radius * 7.0, dy / radius * 7.0, 7.4);
            double value = 0.8 + 6.0 * light + 0.8 * (latticeHash(74, x, y) - 0.5);
            if (d > radius - 0.9) {
                value -= 1.0;
            }
            const Material material = (light > 0.72 && latticeHash(75, x, y) < 0.35) ? Material::olive
                                                                                    : Material::rock;
            pixel(tile, x, y) = colourOf(material, shadeValue(value));
        }
    }
    // A crack across the stone.
    constexpr std::array<std::pair<int, int>, 5> kCrack{{{9, 6}, {10, 7}, {10, 8}, {11, 9}, {12, 9}}};
    for (auto [x, y] : kCrack) {
        pixel(tile, x, y) = colourOf(Material::rock, 1);
    }
    return tile;
}

// A bed of flowers on dark leaves inside a stone kerb.
TilePicture flowerBed()
{
    TilePicture tile = paint([](int x, int y) {
        const double value = 2.0 + 2.0 * (tileNoise(81, x, y, 10, 10) - 0.5) + 1.2 * (latticeHash(82, x, y) - 0.5);
        return colourOf(Material::leaf, shadeValue(value));
    });
    constexpr std::array<Material, 4> kKinds{Material::redFlower, Material::yellowFlower, Material::violetFlower,
                                             Material::white};
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const int x = i * 5 + 1 + static_cast<int>(latticeHash(83, i, j) * 3.0);
            const int y = j * 5 + 1 + static_cast<int>(latticeHash(84, i, j) * 3.0);
            const Material kind = kKinds[static_cast<std::size_t>((i + 2 * j + j / 2) % 4)];
            pixel(tile, x - 1, y) = colourOf(kind, 5);
            pixel(tile, x + 1, y) = colourOf(kind, 4);
            pixel(tile, x, y - 1) = colourOf(kind, 6);
            pixel(tile, x, y + 1) = colourOf(kind, 3);
            pixel(tile, x, y) = kind == Material::yellowFlower ? colourOf(Material::orange, 4)
                                                                : colourOf(Material::yellowFlower, 6);
            pixel(tile, x + 1, y + 1) = colourOf(Material::leaf, 0);
        }
    }
    // A low stone kerb, lit on its upper and left sides, so that a bed of any
    // size reads as one planted on purpose.
    for (int i = 0; i < kTileSide; ++i) {
        pixel(tile, i, 0) = colourOf(Material::rock, 5);
        pixel(tile, 0, i) = colourOf(Material::rock, 5);
        pixel(tile, i, kTileSide - 1) = colourOf(Material::rock, 2);
        pixel(tile, kTileSide - 1, i) = colourOf(Material::rock, 2);
    }
    return tile;
}

// Cabbages in rows on tilled soil.
TilePicture vegetables()
{
    TilePicture tile = paint([](int x, int y) {
        const int furrow = y % 5;
        const double ridge = furrow == 0 ? -1.2 : furrow == 1 ? 0.8 : 0.0;
        const double value = 2.8 + ridge + 1.0 * (latticeHash(91, x, y) - 0.5);
        return colourOf(Material::soil, shadeValue(value));
    });
    constexpr std::array<std::pair<double, double>, 4> kHeads{{{4.5, 4.5}, {14.5, 4.5}, {9.5, 14.5}, {19.5, 14.5}}};
    for (auto [hx, hy] : kHeads) {
        for (int y = -5; y <= 5; ++y) {
            for (int x = -5; x <= 5; ++x) {
                const double dx = x + std::round(hx) - hx, dy = y + std::round(hy) - hy;
                const int px = static_cast<int>(std::round(hx)) + x, py = static_cast<int>(std::round(hy)) + y;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < 3.6) {
                    const double light = domeLight(dx, dy, 3.9);
                    double value = 1.0 + 5.5 * light;
                    if ((std::abs(dx + dy) < 0.6 || std::abs(dx - dy) < 0.6) && d > 1.2) {
                        value -= 1.4;
                    }
                    pixel(tile, px, py) = colourOf(Material::cabbage, shadeValue(value));
                } else if (d < 4.8 && dx + dy > 1.5) {
                    pixel(tile, px, py) = colourOf(Material::soil, 0);
                }
            }
        }
    }
    return tile;
}

// --- Stonework and woodwork ---------------------------------------------

TilePicture fountain()
{
    TilePicture tile = paint(cobbleAt);
    const double cx = kCentre, cy = kCentre;
    for (int y = 0; y < kTileSide; ++y) {
        for (int x = 0; x < kTileSide; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d >= 9.4) {
                if (d < 10.4 && dx + dy > 2.0 && x < kTileSide - 1 && y < kTileSide - 1) {
                    pixel(tile, x, y) = darker(pixel(tile, x, y), 2);
                }
                continue;
            }
            if (d >= 7.0) {
                const double facing = -(dx + dy) / d;  // towards the light on the outer face
                const bool innerFace = d < 7.9;
                const double value = innerFace ? 3.0 - 1.6 * facing : 4.4 + 1.8 * facing;
                pixel(tile, x, y) = colourOf(Material::rock, shadeValue(value));
                continue;
            }
            if (d < 2.1) {
                pixel(tile, x, y) = colourOf(Material::rock, shadeValue(4.0 + 2.5 * domeLight(dx, dy, 2.4)));
                continue;
            }
            const double ring = d / 2.3 - std::floor(d / 2.3);
            double value = 3.0 + (ring < 0.3 ? 2.0 : 0.0) - (dx + dy > 0 && d > 5.8 ? 0.0 : 0.5);
            if (d < 4.0 && latticeHash(101, x, y) < 0.4) {
                value = 7.0;  // spray falling back from the spout
            }
            pixel(tile, x, y) = colourOf(Material::shallowWater, shadeValue(value));
        }
    }
    pixel(tile, 9, 9) = colourOf(Material::white, 7);
    return tile;
}

// A wooden fence seen from the south: rails run right through the tile so
// fences of any length join.
TilePicture fence()
{
    TilePicture tile = paint(grassAt);
    for (int x = 0; x < kTileSide; ++x) fenceRailColumn(tile, x);
    for (int post : {3, 13}) {
        for (int y = 3; y <= 15; ++y) {
            pixel(tile, post, y) = colourOf(Material::lightWood, y == 3 ? 7 : 5);
            pixel(tile, post + 1, y) = colourOf(Material::lightWood, y == 3 ? 5 : 3);
            pixel(tile, post + 2, y) = colourOf(Material::darkWood, 1);
        }
    }
    return tile;
}

// Dry stone in courses; joints wrap around the tile, so walls of any shape
// show no tile edges.
TilePicture stoneWall()
{
    constexpr std::array<std::array<int, 3>, 4> kJoints{{{0, 7, 14}, {3, 10, 16}, {0, 6, 13}, {4, 11, 17}}};
    return paint([&](int x, int y) {
        const int course = y / 5;
        const int within = y % 5;
        const auto& joints = kJoints[static_cast<std::size_t>(course)];
        if (within == 4 || std::find(joints.begin(), joints.end(), x) != joints.end()) {
            return colourOf(Material::rock, within == 4 ? 0 : 1);
        }
        int block = static_cast<int>(joints.size()) - 1;
        for (std::size_t j = 0; j < joints.size(); ++j) {
            if (x > joints[j]) {
                block = static_cast<int>(j);
            }
        }
        const int left = joints[static_cast<std::size_t>(block)];
        const bool leftEdge = wrapPixel(x - 1) == left;
        double value = 3.6 + 1.6 * (latticeHash(111, block, course) - 0.5) + 0.8 * (latticeHash(112, x, y) - 0.5);
        if (within == 0 || leftEdge) {
            value += 1.4;
        } else if (within == 3) {
            value -= 1.0;
        }
        if (latticeHash(113, x, y) < 0.06) {
            return colourOf(Material::olive, 3);
        }
        return colourOf(Material::rock, shadeValue(value));
    });
}

// --- Houses -----------------------------------------------------------------

enum class Slope { north, south };
enum class Piece { left, middle, right };

// Roof trim shared by both kinds of roof: the dark eave at the outer edge of
// each slope, the ridge cap where the slopes meet, and the gable verges.
std::uint8_t roofTrim(Material material, Slope slope, Piece piece, int x, int y, std::uint8_t surface)
{
    if (piece == Piece::left && x <= 1) {
        return colourOf(material, x == 0 ? 0 : 6);
    }
    if (piece == Piece::right && x >= kTileSide - 2) {
        return colourOf(material, x == kTileSide - 1 ? 0 : 2);
    }
    if (slope == Slope::north) {
        if (y == 0) return colourOf(material, 0);
        if (y == 1) return colourOf(material, 2);
        if (y == kTileSide - 2) return colourOf(material, 6);
        if (y == kTileSide - 1) return colourOf(material, 5);
    } else {
        if (y == 0) return colourOf(material, 4);
        if (y == 1) return colourOf(material, 1);
        if (y == kTileSide - 2) return colourOf(material, 2);
        if (y == kTileSide - 1) return colourOf(material, 0);
    }
    return surface;
}

// Rounded clay tiles in columns, overlapping in courses of five pixels.
TilePicture clayRoof(Slope slope, Piece piece)
{
    return paint([=](int x, int y) {
        constexpr std::array<double, 5> kBarrel{1.2, 0.7, 0.0, -0.7, -1.5};
        const int within = y % 5;
        const double course = within == 4 ? -1.6 : within == 0 ? 0.5 : 0.0;
        const double base = slope == Slope::north ? 3.0 : 4.3;
        const double value = base + kBarrel[static_cast<std::size_t>(x % 5)] + course +
                             0.8 * (latticeHash(121, x, y) - 0.5);
        const std::uint8_t surface = colourOf(Material::clayRoof, shadeValue(value));
        return roofTrim(Material::clayRoof, slope, piece, x, y, surface);
    });
}

// Slates in courses of four pixels, each course shifted against the last.
TilePicture slateRoof(Slope slope, Piece piece)
{
    return paint([=](int x, int y) {
        const int course = y / 4;
        const int within = y % 4;
        const int shift = (course % 2) * 2;
        const int column = wrapPixel(x - shift);
        double value = slope == Slope::north ? 2.8 : 4.0;
        if (within == 3) {
            value -= 1.8;
        } else if (column % 5 == 0) {
            value -= 1.4;
        } else {
            value += 1.6 * (latticeHash(131, column / 5, course) - 0.5) + (within == 0 ? 0.6 : 0.0);
        }
        value += 0.5 * (latticeHash(132, x, y) - 0.5);
        const std::uint8_t surface = colourOf(Material::slateRoof, shadeValue(value));
        return roofTrim(Material::slateRoof, slope, piece, x, y, surface);
    });
}

// Plaster between timber posts, a beam under the eave, a stone footing.
TilePicture wall()
{
    return paint([](int x, int y) {
        if (y == 0) return colourOf(Material::darkWood, 0);
        if (y == 1) return colourOf(Material::plaster, 1);
        if (y == 2) return colourOf(Material::darkWood, 3);
        if (y == 3) return colourOf(Material::darkWood, 1);
        if (y >= 17) {
            const bool joint = (x + (y == 18 ? 2 : 0)) % 5 == 0;
            return colourOf(Material::rock, joint ? 1 : (y == 17 ? 5 : y == 18 ? 4 : 2));
        }
        if (x == 0 || x == kTileSide - 1) return colourOf(Material::darkWood, 1);
        if (x == 1) return colourOf(Material::darkWood, 3);
        if (x == kTileSide - 2) return colourOf(Material::darkWood, 2);
        const double value = 4.4 - (y - 4) * 0.08 + 0.9 * (latticeHash(141, x, y) - 0.5);
        return colourOf(Material::plaster, shadeValue(value));
    });
}

TilePicture wallWithWindow()
{
    TilePicture tile = wall();
    for (int y = 5; y <= 13; ++y) {
        for (int x = 5; x <= 14; ++x) {
            const bool frame = x == 5 || x == 14 || y == 5 || y == 13;
            const bool mullion = x == 9 || x == 10 || y == 9;
            if (frame || mullion) {
                pixel(tile, x, y) = colourOf(Material::darkWood, frame ? 1 : 2);
                continue;
            }
            const int streak = x - y;
            const int shade = (streak >= -2 && streak <= -1) ? 6 : (y < 9 ? 3 : 2);
            pixel(tile, x, y) = colourOf(Material::glass, shade);
        }
        for (int x : {3, 4, 15, 16}) {
            pixel(tile, x, y) = colourOf(Material::lightWood, (y % 2 == 0) ? 2 : (x == 3 || x == 15 ? 4 : 3));
        }
    }
    // A window box with flowers.
    for (int x = 4; x <= 15; ++x) {
        pixel(tile, x, 15) = colourOf(Material::darkWood, 3);
        pixel(tile, x, 16) = colourOf(Material::darkWood, 1);
        pixel(tile, x, 14) = colourOf(Material::leaf, 3 + (x % 2));
    }
    for (int x = 5; x <= 14; x += 3) {
        const Material kind = x % 2 ? Material::redFlower : Material::yellowFlower;
        pixel(tile, x, 13) = colourOf(kind, 6);
        pixel(tile, x, 14) = colourOf(kind, 4);
    }
    return tile;
}

TilePicture wallWithDoor()
{
    TilePicture tile = wall();
    for (int y = 4; y <= 17; ++y) {
        for (int x = 5; x <= 14; ++x) {
            const bool corner = y == 4 && (x <= 6 || x >= 13);
            if (corner) {
                continue;
            }
            const bool frame = x == 5 || x == 14 || y == 4 || (y == 5 && (x == 6 || x == 13));
            if (frame) {
                pixel(tile, x, y) = colourOf(Material::darkWood, 1);
                continue;
            }
            const bool seam = x == 8 || x == 11;
            const double value = (seam ? 2.0 : 4.0) + (x == 6 ? 1.0 : 0.0) + 0.9 * (latticeHash(151, x, y) - 0.5);
            pixel(tile, x, y) = colourOf(Material::lightWood, shadeValue(value));
        }
    }
    pixel(tile, 12, 11) = colourOf(Material::yellowFlower, 6);
    pixel(tile, 12, 12) = colourOf(Material::orange, 2);
    for (int x = 4; x <= 15; ++x) {
        pixel(tile, x, 18) = colourOf(Material::rock, 6);
        pixel(tile, x, 19) = colourOf(Material::rock, 3);
    }
    return tile;
}

}  // namespace

WorldTileSet drawWorldTiles()
{
    WorldTileSet set{};
    set[kWater] = shore(kCornerNW | kCornerNE | kCornerSW | kCornerSE);
    set[kGrass] = paint(grassAt);
    set[kFlowerGrass] = flowerGrass();
    set[kCobble] = paint(cobbleAt);
    set[kShoreSE] = shore(kCornerSE);
    set[kShoreSW] = shore(kCornerSW);
    set[kShoreNE] = shore(kCornerNE);
    set[kShoreNW] = shore(kCornerNW);
    set[kShoreS] = shore(kCornerSW | kCornerSE);
    set[kShoreN] = shore(kCornerNW | kCornerNE);
    set[kShoreE] = shore(kCornerNE | kCornerSE);
    set[kShoreW] = shore(kCornerNW | kCornerSW);
    const std::array<Piece, 3> pieces{Piece::left, Piece::middle, Piece::right};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        set[kClayRoofNL + i] = clayRoof(Slope::north, pieces[i]);
        set[kClayRoofSL + i] = clayRoof(Slope::south, pieces[i]);
        set[kSlateRoofNL + i] = slateRoof(Slope::north, pieces[i]);
        set[kSlateRoofSL + i] = slateRoof(Slope::south, pieces[i]);
    }
    set[kWallWindow] = wallWithWindow();
    set[kWallDoor] = wallWithDoor();
    set[kOak] = oak();
    set[kPine] = pine();
    set[kBush] = bush();
    set[kBoulder] = boulder();
    set[kFlowerBed] = flowerBed();
    set[kFountain] = fountain();
    set[kFence] = fence();
    set[kStoneWall] = stoneWall();
    set[kLilies] = lilies();
    set[kVegetables] = vegetables();
    return set;
}

}  // namespace datagen
