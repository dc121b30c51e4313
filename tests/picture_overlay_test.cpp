// The pictures' drawn parts: an overlay lays its opaque pixels over the
// computed picture, and one that breaks a rule names its file, the position
// and the rule.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "datagen/indexed_png.h"
#include "datagen/picture_overlay.h"
#include "support/refusal.h"
#include "support/scratch_dir.h"

namespace {

datagen::PaletteEntries onlyEntry(std::uint8_t entry)
{
    datagen::PaletteEntries entries{};
    entries[entry] = true;
    return entries;
}

struct BrokenOverlay {
    const char* what;
    int width;                          // of "o.png", 2 high, entry 0 but pixel (1, 1)
    std::optional<std::uint8_t> clear;  // its transparent entry
    std::uint8_t ink;                   // pixel (1, 1)
    const char* message;                // the whole message but the scratch directory
};

const BrokenOverlay kBroken[] = {
    {"an overlay not the picture's size", 4, 0, 255, "o.png:0,0: 4x2, the picture is 3x2"},
    {"an overlay without a transparent entry", 3, std::nullopt, 255, "o.png:0,0: no entry is transparent, an overlay needs one"},
    {"an entry the overlay may not use", 3, 0, 254, "o.png:1,1: entry 254, the overlay may use 255"},
};

class PictureOverlayRules : public ::testing::TestWithParam<BrokenOverlay> {};

TEST_P(PictureOverlayRules, NameTheFileThePositionAndTheRule)
{
    const BrokenOverlay& c = GetParam();
    const ScratchDir dir(currentTestLabel());
    datagen::IndexedImage overlay(c.width, 2, 0);
    overlay.at(1, 1) = c.ink;
    datagen::writeIndexedPng(dir / "o.png", overlay, datagen::Palette8{}, c.clear);
    datagen::IndexedImage picture(3, 2, 7);
    EXPECT_EQ(refusalOf([&] { datagen::layOverlay(picture, dir / "o.png", onlyEntry(255)); }),
              (dir.path() / c.message).string())
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Broken, PictureOverlayRules, ::testing::ValuesIn(kBroken));

TEST(PictureOverlay, OpaquePixelsReplaceThePicturesAndClearOnesLeaveThem)
{
    const ScratchDir dir(currentTestLabel());
    datagen::IndexedImage overlay(3, 2, 0);
    overlay.at(2, 0) = 255;
    datagen::writeIndexedPng(dir / "o.png", overlay, datagen::Palette8{}, 0);
    datagen::IndexedImage picture(3, 2, 7);
    datagen::layOverlay(picture, dir / "o.png", onlyEntry(255));
    EXPECT_EQ(picture.pixels, (std::vector<std::uint8_t>{7, 7, 255, 7, 7, 7}));
}

}  // namespace
