// The battle field, rows 0..139: a dusk sky with a few stars over two ranges
// of hills and a line of pines, then meadow; a trodden path runs from the
// captive's stake on the left up along the fighters' diagonal on the right.
// The moon, the boulders and the stake are drawn in art/pictures. The text rows (y 25..41) hold only sky and the tops of the far
// hills, all dark enough for the dialogue in white.
#include <algorithm>
#include <array>
#include <cmath>

#include "datagen/battle_picture.h"
#include "datagen/sprite_set.h"
#include "datagen/world_ground.h"

namespace datagen::battle {

namespace {

constexpr int kHorizon = 54;  // the first row of meadow
constexpr int kStarRows = 22;  // stars only above the dialogue

// Value noise in [0, 1) on a lattice of `cell` pixels, smoothly interpolated.
double smoothNoise(std::uint32_t seed, double x, double y, double cell)
{
    const double fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    auto ease = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double tx = ease(fx - ix), ty = ease(fy - iy);
    const double top = latticeHash(seed, ix, iy) * (1 - tx) + latticeHash(seed, ix + 1, iy) * tx;
    const double bottom = latticeHash(seed, ix, iy + 1) * (1 - tx) + latticeHash(seed, ix + 1, iy + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

// A shade between ramp steps, dithered to a whole one.
std::uint8_t dithered(const Ramp& ramp, double shade, int x, int y)
{
    const double floorShade = std::floor(shade);
    return ramp.at(static_cast<int>(floorShade) + (ditherOn(shade - floorShade, x, y) ? 1 : 0));
}

void drawSky(IndexedImage& picture)
{
    for (int y = 0; y < kHorizon; ++y) {
        // Dark overhead, the glow gathering only near the horizon.
        const double shade = (kSky.shades - 1) * std::pow(static_cast<double>(y) / (kHorizon - 2), 2.4);
        for (int x = 0; x < kWidth; ++x) picture.at(x, y) = dithered(kSky, std::min(shade, 15.0), x, y);
    }
    Prng prng{0xba771eu};
    for (int star = 0; star < 46; ++star) {
        const int x = prng.below(kWidth), y = prng.below(kStarRows);
        picture.at(x, y) = kStar.at(prng.below(kStar.shades));
    }
}

int farRidge(int x)
{
    return static_cast<int>(std::lround(38 + 5 * std::sin(x * 0.019 + 0.4) + 3 * std::sin(x * 0.053 + 1.3) +
                                        1.2 * std::sin(x * 0.17)));
}

int nearRidge(int x)
{
    return static_cast<int>(std::lround(46 + 3 * std::sin(x * 0.031 + 2.0) + 1.5 * std::sin(x * 0.087 + 0.5)));
}

// The pines along the horizon: the top row of the line at column x.
std::array<int, kWidth> pineLine()
{
    std::array<int, kWidth> top{};
    top.fill(kHorizon - 2);
    Prng prng{0x9172eu};
    for (int cx = -4; cx < kWidth + 4; cx += 5 + prng.below(6)) {
        const int height = 5 + prng.below(8);
        for (int x = std::max(0, cx - height / 2); x <= std::min(kWidth - 1, cx + height / 2); ++x)
            top[static_cast<std::size_t>(x)] =
                std::min(top[static_cast<std::size_t>(x)], kHorizon - height + 2 * std::abs(x - cx));
    }
    return top;
}

void drawHills(IndexedImage& picture)
{
    const std::array<int, kWidth> pines = pineLine();
    for (int x = 0; x < kWidth; ++x) {
        for (int y = farRidge(x); y < kHorizon; ++y)
            picture.at(x, y) = dithered(kFarHills, 1.2 + 2.0 * (y - farRidge(x)) / 14.0 -
                                                       1.6 * smoothNoise(3, x, y, 9), x, y);
        for (int y = nearRidge(x); y < kHorizon; ++y)
            picture.at(x, y) = dithered(kNearHills, 2.4 - 0.25 * (y - nearRidge(x)) +
                                                        1.0 * smoothNoise(4, x, y, 6), x, y);
        for (int y = pines[static_cast<std::size_t>(x)]; y < kHorizon; ++y)
            picture.at(x, y) = kPines.at((x + y) % 7 == 0 ? 2 : y > kHorizon - 3 ? 0 : 1);
    }
}

double segmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// How far inside the trodden ground (x, y) lies, in pixels; negative outside.
// The path runs from the stake up along the fighters' diagonal; the ground
// round the stake is trodden in a wide oval.
double trodden(int x, int y)
{
    const double depth = static_cast<double>(y - kHorizon) / (kFieldRows - kHorizon);
    const double width = 8.0 + 12.0 * depth;
    const double path = width - std::min(segmentDistance(x, y, 120, 127, 232, 124),
                                         segmentDistance(x, y, 232, 124, 282, 66));
    const double ex = (x - 124) / 50.0, ey = (y - 125) / 13.0;
    const double oval = 12.0 * (1.0 - std::sqrt(ex * ex + ey * ey));
    return std::max(path, oval) + 7.0 * (smoothNoise(5, x, y, 7) - 0.5);
}

void drawGround(IndexedImage& picture)
{
    for (int y = kHorizon; y < kFieldRows; ++y) {
        const double depth = static_cast<double>(y - kHorizon) / (kFieldRows - kHorizon);
        for (int x = 0; x < kWidth; ++x) {
            const double noise = smoothNoise(6, x, y * 2.0, 10) - 0.5 + 0.5 * (smoothNoise(7, x, y, 3) - 0.5);
            const double inside = trodden(x, y);
            if (inside > 0) {
                const double edge = inside < 2.5 ? -1.2 : 0.0;
                picture.at(x, y) = dithered(kDirt, 2.2 + 2.6 * depth + 1.6 * noise + edge, x, y);
            } else {
                picture.at(x, y) = dithered(kGrass, 1.0 + 3.6 * depth + 1.8 * noise, x, y);
            }
        }
    }
    // Blades of grass, more and longer towards the front; pebbles on the path.
    Prng prng{0x6e55u};
    for (int n = 0; n < 1500; ++n) {
        const int x = prng.below(kWidth), y = kHorizon + 2 + prng.below(kFieldRows - kHorizon - 2);
        const double depth = static_cast<double>(y - kHorizon) / (kFieldRows - kHorizon);
        const bool onPath = trodden(x, y) > -1.0;
        if (onPath) {
            if (prng.below(4) == 0) picture.at(x, y) = kRock.at(1 + prng.below(3));
            continue;
        }
        if (prng.unit() > 0.3 + 0.7 * depth) continue;
        const int length = 1 + static_cast<int>(depth * 3.0) + prng.below(2);
        const int shade = 4 + static_cast<int>(depth * 3.0);
        for (int k = 0; k < length && y - k >= kHorizon; ++k) picture.at(x, y - k) = kGrass.at(shade - (k == 0));
    }
}

// A soft dark oval on the ground under a figure, one ramp step or two deeper.
void shadow(IndexedImage& picture, double cx, double cy, double rx, double ry)
{
    for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry) && y < kFieldRows; ++y)
        for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
            const double r = std::hypot((x - cx) / rx, (y - cy) / ry);
            if (r > 1.0 || x < 0 || x >= kWidth) continue;
            std::uint8_t& p = picture.at(x, y);
            const Ramp& ramp = p >= kDirt.first && p < kDirt.first + kDirt.shades ? kDirt : kGrass;
            if (p < ramp.first || p >= ramp.first + ramp.shades) continue;
            p = ramp.at(p - ramp.first - (r < 0.6 ? 2 : 1));
        }
}

void drawShadows(IndexedImage& picture)
{
    const std::vector<Picture> sprites = spriteArt();
    for (int f = 0; f < 4; ++f) {
        const double width = sprites[kFirstFighterSprite + kFramesPerFighter * static_cast<std::size_t>(f)].width;
        shadow(picture, kRestAnchors[f][0] - width / 2.0, kRestAnchors[f][1] - 1.0, width / 2.0 + 1.0, 3.0);
    }
    const double captive = sprites[kCaptiveSprite].width;
    shadow(picture, kCaptiveX - captive / 2.0, kCaptiveY - 1.5, captive / 2.0 + 3.0, 4.0);
}

}  // namespace

void drawField(IndexedImage& picture)
{
    drawSky(picture);
    drawHills(picture);
    drawGround(picture);
    drawShadows(picture);
}

}  // namespace datagen::battle
