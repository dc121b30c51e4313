#include "datagen/palette_plan.h"
#include "datagen/sprite_palette.h"

namespace datagen {

void fillSpriteColours(Palette8& palette)
{
    using namespace ink;
    auto put = [&](int index, Rgb8 colour) { palette[static_cast<std::size_t>(index)] = colour; };
    // A dark violet-brown outline is softer than black over grass and stone.
    put(kOutline, {34, 22, 36});
    put(kSkinShade, {184, 106, 76});
    put(kSkin, {236, 166, 122});
    put(kSkinLight, {252, 210, 170});
    put(kHairDark, {64, 36, 24});
    put(kHair, {112, 64, 36});
    put(kHairLight, {164, 106, 58});
    put(kGoldDark, {160, 104, 20});
    put(kGold, {228, 176, 40});
    put(kGoldLight, {255, 234, 128});
    put(kBlueDark, {26, 34, 94});
    put(kBlue, {40, 74, 168});
    put(kBlueMid, {76, 120, 220});
    put(kBlueLight, {148, 186, 252});
    put(kRedDark, {98, 18, 28});
    put(kRed, {172, 34, 40});
    put(kRedMid, {224, 72, 56});
    put(kRedLight, {255, 142, 110});
    put(kGreenDark, {22, 60, 34});
    put(kGreen, {40, 110, 48});
    put(kGreenMid, {88, 166, 64});
    put(kGreenLight, {168, 222, 110});
    put(kVioletDark, {52, 26, 86});
    put(kViolet, {96, 52, 152});
    put(kVioletMid, {150, 96, 210});
    put(kVioletLight, {212, 166, 252});
    put(kSteelDark, {58, 60, 78});
    put(kSteel, {106, 110, 128});
    put(kSteelMid, {158, 162, 180});
    put(kSteelLight, {210, 214, 226});
    put(kWhite, {255, 255, 255});
    put(kLeatherDark, {64, 38, 22});
    put(kLeather, {110, 66, 34});
    put(kLeatherMid, {158, 102, 54});
    put(kLeatherLight, {208, 156, 94});
    put(kFireDark, {200, 72, 14});
    put(kFire, {250, 138, 28});
    put(kFireLight, {255, 206, 66});
    put(kIceDark, {28, 102, 148});
    put(kIce, {70, 176, 222});
    put(kIceLight, {176, 236, 255});
    put(kCream, {255, 246, 198});
    put(kBlush, {238, 128, 132});
    put(kBronzeShade, {138, 84, 52});
    put(kBronze, {196, 132, 88});
    put(kOliveDark, {72, 92, 34});
    put(kOlive, {120, 148, 56});
    put(kOliveLight, {180, 200, 98});
}

}  // namespace datagen
