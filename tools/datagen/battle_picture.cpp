#include "datagen/battle_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "datagen/generators.h"
#include "datagen/sprite_palette.h"

namespace datagen {

namespace battle {

namespace {

// Key colours of each ramp, spread evenly over its shades.
struct RampColours {
    Ramp ramp;
    std::array<Rgb8, 3> keys;  // dark, mid, light
};

constexpr std::array<RampColours, 11> kRampColours{{
    {kSky, {{{22, 20, 58}, {72, 52, 112}, {236, 142, 96}}}},
    {kFarHills, {{{62, 50, 102}, {84, 66, 122}, {110, 86, 138}}}},
    {kNearHills, {{{34, 30, 66}, {48, 42, 84}, {66, 56, 100}}}},
    {kPines, {{{12, 24, 34}, {20, 38, 44}, {34, 56, 54}}}},
    {kGrass, {{{28, 54, 40}, {60, 100, 48}, {132, 160, 72}}}},
    {kDirt, {{{58, 38, 30}, {118, 84, 56}, {186, 150, 104}}}},
    {kWood, {{{48, 28, 20}, {102, 64, 38}, {162, 114, 70}}}},
    {kStone, {{{14, 14, 24}, {34, 36, 54}, {84, 88, 112}}}},
    {kMoon, {{{208, 200, 170}, {240, 232, 200}, {255, 252, 232}}}},
    {kStar, {{{150, 146, 190}, {190, 186, 220}, {230, 228, 250}}}},
    {kRock, {{{52, 50, 60}, {98, 96, 104}, {156, 152, 150}}}},
}};

// The programs keep the top six bits; colours are made on that grid.
std::uint8_t level(double v)
{
    const int six = std::clamp(static_cast<int>(std::lround(v * 63.0 / 255.0)), 0, 63);
    return static_cast<std::uint8_t>(six * 4 + six / 16);
}

Rgb8 between(const Rgb8& a, const Rgb8& b, double t)
{
    return {level(a.r + (b.r - a.r) * t), level(a.g + (b.g - a.g) * t), level(a.b + (b.b - a.b) * t)};
}

}  // namespace

std::uint8_t Ramp::at(int shade) const
{
    return static_cast<std::uint8_t>(first + std::clamp(shade, 0, shades - 1));
}

bool ditherOn(double fraction, int x, int y)
{
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return fraction * 16.0 > kBayer[y & 3][x & 3] + 0.5;
}

Palette8 battlePalette()
{
    Palette8 palette{};  // entries the picture does not use stay black, 244 among them
    for (int i = 1; i <= 8; ++i) palette[static_cast<std::size_t>(i)] = {kDimGrey, kDimGrey, kDimGrey};
    palette[kLit] = {kBrightGrey, kBrightGrey, kBrightGrey};
    palette[kLabelBox] = {16, 16, 32};
    fillSpriteColours(palette);
    for (const RampColours& r : kRampColours) {
        for (int s = 0; s < r.ramp.shades; ++s) {
            const double t = r.ramp.shades == 1 ? 0.0 : 2.0 * s / (r.ramp.shades - 1);
            palette[r.ramp.at(s)] = t < 1.0 ? between(r.keys[0], r.keys[1], t) : between(r.keys[1], r.keys[2], t - 1.0);
        }
    }
    palette[kTalkInk] = {255, 255, 255};
    return palette;
}

}  // namespace battle

void writeBattlePicture(const std::filesystem::path& dir)
{
    IndexedImage picture(battle::kWidth, battle::kHeight);
    battle::drawField(picture);
    battle::drawPanel(picture);
    writePcx(dir / "battle.pcx", picture, battle::battlePalette());
}

}  // namespace datagen
