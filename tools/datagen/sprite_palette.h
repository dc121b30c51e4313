// The inks of the sprite artwork: palette entries 16..63, which "kav.pal"
// and the battle picture share. Ramps run from dark to light.
#pragma once

namespace datagen::ink {

inline constexpr int kBlack = 0;  // pupils; a literal 0 is painted like any colour
inline constexpr int kOutline = 16;

inline constexpr int kSkinShade = 17, kSkin = 18, kSkinLight = 19;
inline constexpr int kHairDark = 20, kHair = 21, kHairLight = 22;
inline constexpr int kGoldDark = 23, kGold = 24, kGoldLight = 25;
inline constexpr int kBlueDark = 26, kBlue = 27, kBlueMid = 28, kBlueLight = 29;
inline constexpr int kRedDark = 30, kRed = 31, kRedMid = 32, kRedLight = 33;
inline constexpr int kGreenDark = 34, kGreen = 35, kGreenMid = 36, kGreenLight = 37;
inline constexpr int kVioletDark = 38, kViolet = 39, kVioletMid = 40, kVioletLight = 41;
inline constexpr int kSteelDark = 42, kSteel = 43, kSteelMid = 44, kSteelLight = 45;
inline constexpr int kWhite = 46;
inline constexpr int kLeatherDark = 47, kLeather = 48, kLeatherMid = 49, kLeatherLight = 50;
inline constexpr int kFireDark = 51, kFire = 52, kFireLight = 53;
inline constexpr int kIceDark = 54, kIce = 55, kIceLight = 56;
inline constexpr int kCream = 57, kBlush = 58;
inline constexpr int kBronzeShade = 59, kBronze = 60;
inline constexpr int kOliveDark = 61, kOlive = 62, kOliveLight = 63;

}  // namespace datagen::ink
