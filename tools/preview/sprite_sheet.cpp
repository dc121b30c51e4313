// The sheet is drawn the way the programs draw: the files are read by the
// programs' loader, each band of sprites is decoded by putCSprite into a
// `screen` as tall as the band, then copied out.
// The last band is brawl's stage at its real anchors, through the sized
// putSprite and the battle field's clip window, to judge sizes and overlap.
#include "sprite_sheet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "datagen/palette_text.h"
#include "demobase/sprites.h"
#include "demobase/video.h"
#include "platform/machine.h"
#include "platform/png.h"

namespace {

// Palette entries past the sprites' own, for the sheet's backgrounds only.
constexpr std::uint8_t kCheckDark = 64, kCheckLight = 65;
constexpr std::uint8_t kSky = 66, kHills = 67, kField = 68, kFieldDark = 69;

constexpr int kGap = 4;
constexpr int kStageHeight = 140;

constexpr int kSpriteCount = 33;
using Sprites = std::array<SPRTYPE, kSpriteCount>;

datagen::Palette8 sheetPalette()
{
    datagen::Palette8 palette = datagen::paletteArt("kav");
    palette[kCheckDark] = {92, 96, 108};
    palette[kCheckLight] = {112, 116, 128};
    palette[kSky] = {150, 190, 226};
    palette[kHills] = {96, 140, 96};
    palette[kField] = {150, 128, 84};
    palette[kFieldDark] = {128, 108, 70};
    return palette;
}

void fillChecks()
{
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const std::size_t x = i % kScreenWidth, y = i / kScreenWidth;
        screen[i] = ((x / 4 + y / 4) % 2) ? kCheckLight : kCheckDark;
    }
}

// Sky, a line of hills and trodden ground, roughly where battle.pcx has them.
void fillStage()
{
    for (int y = 0; y < kStageHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const int hill = 40 + (x * 7 / 13 + x * x / 900) % 9;
            std::uint8_t c = y < hill ? kSky : y < 56 ? kHills : ((x + 3 * y) % 11 == 0 ? kFieldDark : kField);
            screen[static_cast<std::size_t>(y * kScreenWidth + x)] = c;
        }
    }
}

// Where each sprite of a band goes: side by side from the left, tops
// aligned, a new line when the next one would pass the right edge. Any
// sprite the loader accepts fits (at most 255 wide).
struct BandLayout {
    std::vector<std::array<int, 2>> corners;
    int height = 0;
};

BandLayout layBand(const Sprites& sprites, std::size_t first, std::size_t last)
{
    BandLayout band;
    int x = kGap, y = kGap, lineHeight = 0;
    for (std::size_t n = first; n <= last; ++n) {
        const SPRTYPE& s = sprites[n];
        if (x > kGap && x + s.sx + kGap > kScreenWidth) {
            x = kGap;
            y += lineHeight + kGap;
            lineHeight = 0;
        }
        band.corners.push_back({x, y});
        x += s.sx + kGap;
        lineHeight = std::max(lineHeight, int{s.sy});
    }
    band.height = y + lineHeight + kGap;
    return band;
}

// Sprites first..last drawn into a `screen` as tall as their band; returns its height.
int drawBand(const Sprites& sprites, std::size_t first, std::size_t last, std::vector<std::uint8_t>& rows)
{
    const BandLayout band = layBand(sprites, first, last);
    rows.assign(static_cast<std::size_t>(band.height) * kScreenWidth, 0);
    screen = rows;
    fillChecks();
    for (std::size_t n = first; n <= last; ++n) {
        const SPRTYPE& s = sprites[n];
        const auto [x, y] = band.corners[n - first];
        putCSprite(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), s.img, s.sx, s.sy);
    }
    return band.height;
}

// brawl in the fifth frame of fighter 1's attack: the others at rest, the
// captive shaken and the hit shown.
int drawStage(const Sprites& sprites)
{
    fillStage();
    _tx = 0, _ty = 0, _bx = 319, _by = kStageHeight - 1;
    auto at = [&](int n, int x, int y) {
        const SPRTYPE& s = sprites[static_cast<std::size_t>(n)];
        putSprite(static_cast<std::int16_t>(x - s.sx), static_cast<std::int16_t>(y - s.sy), s.img, s.sx, s.sy);
    };
    at(14, 270, 62);
    at(16, 280, 90);
    at(20, 270, 110);
    at(24, 260, 130);
    at(32, 148, 130);
    at(28, 100, 90);
    _tx = 0, _ty = 0, _bx = 319, _by = 199;
    return kStageHeight;
}

void appendRows(std::vector<std::uint8_t>& rgb, const datagen::Palette8& palette, int rows)
{
    for (int i = 0; i < rows * kScreenWidth; ++i) {
        const datagen::Rgb8 c = palette[screen[static_cast<std::size_t>(i)]];
        rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
}

}  // namespace

int renderSpriteSheet(const char* outPng)
{
    platform::bootMachine();
    Sprites sprites{};
    for (int n = 0; n < kSpriteCount; ++n) {
        const std::string error = loadSprite(n, sprites[static_cast<std::size_t>(n)]);
        if (!error.empty()) {
            std::fprintf(stderr, "preview: %s (run it where datagen wrote the sprite files)\n", error.c_str());
            return 1;
        }
    }
    const datagen::Palette8 palette = sheetPalette();
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> rows;
    constexpr std::array<std::array<std::size_t, 2>, 4> kBands{{{0, 11}, {12, 19}, {20, 27}, {28, 32}}};
    int height = 0;
    for (const auto& [first, last] : kBands) {
        const int bandRows = drawBand(sprites, first, last, rows);
        appendRows(rgb, palette, bandRows);
        height += bandRows;
    }
    rows.assign(kScreenBytes, 0);
    screen = rows;
    const int stage = drawStage(sprites);
    appendRows(rgb, palette, stage);
    height += stage;
    screen = {};
    releaseSprites(sprites);
    if (!platform::writePng(outPng, kScreenWidth, height, rgb)) {
        std::fprintf(stderr, "preview: cannot write %s\n", outPng);
        return 1;
    }
    return 0;
}
