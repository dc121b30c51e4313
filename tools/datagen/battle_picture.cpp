/*
 * Paints one 320x200 indexed image in layers and writes it out with its palette.
 */
#include "datagen/battle_picture.h"

#include <algorithm>

#include "datagen/generators.h"
#include "datagen/art_sources.h"
#include "datagen/palette_text.h"
#include "datagen/picture_overlay.h"

namespace datagen {

namespace battle {

std::uint8_t Ramp::at(int shade) const
{
    return static_cast<std::uint8_t>(first + std::clamp(shade, 0, shades - 1));
}

bool ditherOn(double fraction, int x, int y)
{
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step keeps fraction 0 dark on every pixel; 0.5 gives 8, which lights the cells
    // holding 0 to 7, half of them.
    return fraction * 16.0 > kBayer[y & 3][x & 3] + 0.5;
}

}  // namespace battle

void writeBattlePicture(const std::filesystem::path& dir)
{
    IndexedImage picture(battle::kWidth, battle::kHeight);
    battle::drawField(picture);
    layOverlay(picture, artDirectory() / "pictures" / "battle-field.png", battle::kOverlayEntries);
    // Comes last because its stone refills every row from 140 down, whatever was there.
    battle::drawPanel(picture);
    writePcx(dir / "battle.pcx", picture, paletteArt("battle"));
}

}  // namespace datagen
