// The status panel, rows 140..199, on dark stone: on the left the captive's
// card, on the right a row of 12 pixels per fighter with its portrait, its
// name and a dotted leader up to the recessed slot where brawl draws its
// "500/500" label. Names and captions are set in our 8x8 font in entries
// 1..8, so that they dim and light up with the labels.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "datagen/battle_picture.h"
#include "datagen/font_english.h"
#include "datagen/sprite_set.h"
#include "datagen/world_ground.h"

namespace datagen::battle {

namespace {

constexpr int kPanelTop = kFieldRows;
constexpr int kCardLeft = 6, kCardRight = 142, kCardTop = 143, kCardBottom = 196;
constexpr int kPortraitRight = 180;  // fighters' heads end here
constexpr int kNameX = 186;
constexpr int kSlotWidth = 47;       // the label's boxes cover x 272..313

void fillStone(IndexedImage& picture)
{
    for (int y = kPanelTop; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Courses of blocks 10 rows high, each offset by half a block.
            const int course = (y - kPanelTop) / 10;
            const int inBlock = (x + (course % 2) * 20) % 40;
            const bool mortar = (y - kPanelTop) % 10 == 0 || inBlock == 0;
            const double grain = latticeHash(41, x / 2, y / 2);
            picture.at(x, y) = mortar ? kStone.at(0) : kStone.at(grain < 0.15 ? 1 : grain > 0.9 ? 3 : 2);
        }
    for (int x = 0; x < kWidth; ++x) {
        picture.at(x, kPanelTop) = kStone.at(0);
        picture.at(x, kPanelTop + 1) = kLit;  // the panel's lit upper edge
        picture.at(x, kHeight - 1) = kStone.at(0);
    }
}

void fillRect(IndexedImage& picture, int left, int top, int right, int bottom, std::uint8_t ink)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) picture.at(x, y) = ink;
}

void frameRect(IndexedImage& picture, int left, int top, int right, int bottom, std::uint8_t ink)
{
    for (int x = left; x <= right; ++x) picture.at(x, top) = picture.at(x, bottom) = ink;
    for (int y = top; y <= bottom; ++y) picture.at(left, y) = picture.at(right, y) = ink;
}

// Text in ENGLISH.FNT's glyphs; returns the x after the last character.
int letter(IndexedImage& picture, int x, int y, std::string_view text, std::uint8_t ink)
{
    static const std::vector<std::uint8_t> font = englishFontImage();
    for (const char c : text) {
        const std::size_t glyph = static_cast<std::size_t>(c - 0x20) * 8;
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 8; ++col)
                if (font[glyph + static_cast<std::size_t>(r)] & (0x80 >> col)) picture.at(x + col, y + r) = ink;
        x += 8;
    }
    return x;
}

// The opaque pixels of the part of `part` from (left, top) on, at most
// `rows` rows, with that corner at (x, y) of the picture.
void stampCrop(IndexedImage& picture, const Picture& part, int x, int y, int left, int top, int rows)
{
    for (int r = 0; r < rows && top + r < part.height; ++r)
        for (int c = left; c < part.width; ++c)
            if (const int ink = part.at(c, top + r); ink != kClear)
                picture.at(x + c - left, y + r) = static_cast<std::uint8_t>(ink);
}

void drawCaptiveCard(IndexedImage& picture)
{
    fillRect(picture, kCardLeft + 1, kCardTop + 1, kCardRight - 1, kCardBottom - 1, kLabelBox);
    frameRect(picture, kCardLeft, kCardTop, kCardRight, kCardBottom, kFrameInk);
    const Picture fly = spriteArt()[kCaptiveSprite];
    stampCrop(picture, fly, kCardLeft + 4, kCardBottom - 1 - fly.height, 0, 0, fly.height);
    const int textX = kCardLeft + 8 + fly.width;
    letter(picture, textX, kCardTop + 8, "KING", kLit);
    letter(picture, textX, kCardTop + 18, "FLY", kLit);
    letter(picture, textX, kCardTop + 32, "CAPTIVE", kCaptionInk);
    letter(picture, textX, kCardTop + 42, "HP ???", kLeaderInk);
}

void drawFighterRows(IndexedImage& picture)
{
    const std::vector<Picture> sprites = spriteArt();
    constexpr std::array<std::string_view, 4> kNames{"KNIGHT", "MAGE", "BRAWLER", "ARCHER"};
    // Where each rest pose's face is: the portrait's top row and left column,
    // leaving out the sword, the staff and the bow.
    constexpr int kFaces[4][2] = {{4, 9}, {6, 5}, {0, 2}, {4, 11}};
    for (int f = 0; f < 4; ++f) {
        const int y = kFirstLabelY + kLabelSpacing * f;
        const auto ink = static_cast<std::uint8_t>(f + 1);
        const Picture& rest = sprites[kFirstFighterSprite + kFramesPerFighter * static_cast<std::size_t>(f)];
        const int left = kFaces[f][1];
        stampCrop(picture, rest, kPortraitRight - (rest.width - left), y, left, kFaces[f][0], kLabelSpacing - 1);
        const int end = letter(picture, kNameX, y + 2, kNames[static_cast<std::size_t>(f)], ink);
        for (int x = end + 3; x < kLabelX - 3; x += 3) picture.at(x, y + 8) = kLeaderInk;
        fillRect(picture, kLabelX, y, kLabelX + kSlotWidth, y + kLabelSpacing - 2, kLabelBox);
        frameRect(picture, kLabelX - 1, y - 1, kLabelX + kSlotWidth + 1, y + kLabelSpacing - 1, kFrameInk);
    }
}

}  // namespace

void drawPanel(IndexedImage& picture)
{
    fillStone(picture);
    drawCaptiveCard(picture);
    drawFighterRows(picture);
}

}  // namespace datagen::battle
