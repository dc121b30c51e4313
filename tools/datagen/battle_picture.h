// "battle.pcx", made for brawl's show: the battle field in rows 0..139, where
// the captive waits bound to a stake on the left and the four fighters stand
// on their diagonal at the right, under a dusk sky dark enough for the
// dialogue in colour 255 at y 25; and the status panel in rows 140..199 with
// slots for the four "500/500" labels and each fighter's portrait and name.
#pragma once

#include <cstdint>

#include "datagen/palette_entries.h"
#include "datagen/palette_plan.h"
#include "datagen/pcx_writer.h"

namespace datagen::battle {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 200;
inline constexpr int kFieldRows = 140;

// Entries 1..8 turn grey when the show starts (1..4 the fighters' labels,
// dim or lit in their turn; 5 lit in every turn; 6..8 always dim), so the
// picture's palette (art/palettes/battle.txt) gives them those greys itself.
// 15 is the labels' box colour.
inline constexpr std::uint8_t kLit = 5;
inline constexpr std::uint8_t kLeaderInk = 6;
inline constexpr std::uint8_t kFrameInk = 7;
inline constexpr std::uint8_t kCaptionInk = 8;
inline constexpr std::uint8_t kLabelBox = 15;
// The closing texts are drawn in 244 when it alone turns black: the picture
// leaves it out. The dialogue is drawn in 255.
inline constexpr std::uint8_t kClosingInk = 244;
inline constexpr std::uint8_t kTalkInk = 255;

// The scene's ramps, darkest first.
struct Ramp {
    std::uint8_t first;
    int shades;
    std::uint8_t at(int shade) const;  // clamped to the ramp
};
inline constexpr Ramp kSky{64, 16};
inline constexpr Ramp kFarHills{80, 4};
inline constexpr Ramp kNearHills{84, 4};
inline constexpr Ramp kPines{88, 4};
inline constexpr Ramp kGrass{92, 8};
inline constexpr Ramp kDirt{100, 8};
inline constexpr Ramp kStone{114, 8};
inline constexpr Ramp kStar{125, 2};
inline constexpr Ramp kRock{127, 5};

// The entries the drawn parts of the field (art/pictures/battle-field.png)
// may use: not 1..15, which brawl recolours or paints its labels' boxes in,
// nor 244, which alone turns black for the closing text.
inline constexpr PaletteEntries kOverlayEntries = [] {
    PaletteEntries entries{};
    for (std::size_t i = 16; i < entries.size(); ++i) entries[i] = i != kClosingInk;
    return entries;
}();

// The battle field's anchors, where brawl draws its figures.
inline constexpr int kCaptiveX = 150, kCaptiveY = 130;
inline constexpr int kHitX = 100, kHitY = 90;
inline constexpr int kRestAnchors[4][2] = {{290, 70}, {280, 90}, {270, 110}, {260, 130}};
inline constexpr int kTalkY = 25;
inline constexpr int kFighterTalkX = 170, kCaptiveTalkX = 25;
// The labels' places: x 270, one row of 12 pixels per fighter from y 144.
inline constexpr int kLabelX = 270;
inline constexpr int kFirstLabelY = 144;
inline constexpr int kLabelSpacing = 12;

void drawField(IndexedImage& picture);
void drawPanel(IndexedImage& picture);

// 4x4 ordered dither: true when `fraction` (0..1) lights pixel (x, y).
bool ditherOn(double fraction, int x, int y);

}  // namespace datagen::battle
