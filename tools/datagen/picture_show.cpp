// "kavdemo.pcx", laid out for pcxshow's roll-and-mask show. pcxshow shows
// rows 0..66 AND rows 97..163 every frame, rolling rows 0..66 one pixel to
// the left with wrap-around, and rows 67..96 AND rows 164..193 once; palette
// entries 9..12 turn one place toward 9 every frame. Masks hold only 0 (black)
// and 255 (the picture shows through unchanged).
#include <cmath>
#include <numbers>

#include "datagen/art_sources.h"
#include "datagen/generators.h"
#include "datagen/palette_text.h"
#include "datagen/pcx_writer.h"
#include "datagen/picture_overlay.h"

namespace datagen {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kMaskDistance = 97;  // rows from a pixel to the mask pixel over it

constexpr int kBandRows = 67;       // rolling band: rows 0..66
constexpr int kBeltRows = 7;        // chevron belts at the top and bottom of the band
constexpr int kBottomBeltTop = kBandRows - kBeltRows;
constexpr int kStripTop = kBandRows;  // fixed strip: rows 67..96
constexpr int kStripRows = 30;

constexpr std::uint8_t kMaskOpen = 255;

// The palette ring: four entries whose colours pass one place toward 9 per frame.
constexpr int kRingFirst = 9;
constexpr int kRingSize = 4;
constexpr int kStripeWidth = 2;  // the ring repeats every 8 px, a divisor of 320

constexpr int kPlasmaFirst = 64;  // a cyclic spectrum: the plasma wraps around it
constexpr int kPlasmaSize = 128;
constexpr int kGoldFirst = 192;   // the subtitle's gradient
constexpr int kGoldSize = 32;

// The gold runs down the rows of the subtitle's lettering, which is drawn
// with the title's in art/pictures/kavdemo-lettering.png.
constexpr int kSubtitleTop = 3;  // rows of the fixed strip
constexpr int kSubtitleRows = 14;
constexpr int kRuleTop = 21;
constexpr int kRuleRows = 4;
constexpr int kRuleMargin = 40;

std::uint8_t ringEntry(int stripe)
{
    const int period = kRingSize * kStripeWidth;
    return static_cast<std::uint8_t>(kRingFirst + ((stripe % period + period) % period) / kStripeWidth);
}

// Sum of waves whose horizontal frequencies are whole turns per 320 px, so
// column 319 runs on into column 0 as the band rolls.
std::uint8_t plasmaEntry(int x, int y)
{
    const double turn = 2.0 * std::numbers::pi * x / kWidth;
    const double wave = std::sin(2.0 * turn + 0.11 * y) + std::sin(3.0 * turn - 0.07 * y + 1.3)
                        + std::sin(turn + 0.19 * y + 0.8 * std::sin(turn));
    // One and a half turns round the spectrum over the range of the sum (-3..3).
    const int phase = static_cast<int>(std::floor((wave + 3.0) / 6.0 * 1.5 * kPlasmaSize));
    return static_cast<std::uint8_t>(kPlasmaFirst + phase % kPlasmaSize);
}

// Rolling band: plasma, between two belts of chevrons in the ring entries.
// The top belt's chevrons point left and its colours flow left; the bottom
// belt's point right and flow right, against the roll.
void drawBand(IndexedImage& picture)
{
    for (int y = 0; y < kBandRows; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t entry = plasmaEntry(x, y);
            if (y < kBeltRows) {
                entry = ringEntry(x - std::abs(y - kBeltRows / 2));
            } else if (y >= kBottomBeltTop) {
                entry = ringEntry(-(x + std::abs(y - kBottomBeltTop - kBeltRows / 2)));
            }
            picture.at(x, y) = entry;
        }
    }
}

void drawBandMask(IndexedImage& picture)
{
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < kBeltRows; ++y) {
            picture.at(x, kMaskDistance + y) = kMaskOpen;
            picture.at(x, kMaskDistance + kBottomBeltTop + y) = kMaskOpen;
        }
    }
}

// Fixed strip: a gold gradient behind the subtitle, and a rule of slanted
// ring stripes under it that flows by the palette alone.
void drawStrip(IndexedImage& picture)
{
    for (int y = 0; y < kStripRows; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t entry = 0;
            if (y >= kRuleTop && y < kRuleTop + kRuleRows) {
                entry = ringEntry(x + y);
            } else if (y >= kSubtitleTop && y < kSubtitleTop + kSubtitleRows) {
                entry = static_cast<std::uint8_t>(kGoldFirst
                                                  + (y - kSubtitleTop) * (kGoldSize - 1) / (kSubtitleRows - 1));
            }
            picture.at(x, kStripTop + y) = entry;
        }
    }
}

void drawStripMask(IndexedImage& picture)
{
    const int maskTop = kStripTop + kMaskDistance;
    for (int y = kRuleTop; y < kRuleTop + kRuleRows; ++y) {
        for (int x = kRuleMargin; x < kWidth - kRuleMargin; ++x) {
            picture.at(x, maskTop + y) = kMaskOpen;
        }
    }
}

}  // namespace

void writePictureShow(const std::filesystem::path& dir)
{
    IndexedImage picture(kWidth, kHeight);
    drawBand(picture);
    drawBandMask(picture);
    drawStrip(picture);
    drawStripMask(picture);
    // The title's and the subtitle's lettering in the masks: only their
    // open entry, so the picture shows through it unchanged.
    PaletteEntries lettering{};
    lettering[kMaskOpen] = true;
    layOverlay(picture, artDirectory() / "pictures" / "kavdemo-lettering.png", lettering);
    writePcx(dir / "kavdemo.pcx", picture, paletteArt("kavdemo"));
}

}  // namespace datagen
