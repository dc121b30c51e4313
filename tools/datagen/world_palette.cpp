#include "datagen/world_palette.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

// Each ramp runs dark -> mid -> light; the dark ends lean cool and the light
// ends warm, which keeps neighbouring shades from looking flat.
struct RampKeys {
    Rgb8 dark, mid, light;
};

constexpr std::array<RampKeys, kMaterialCount> kRamps{{
    {{18, 52, 26}, {70, 132, 40}, {178, 208, 92}},     // grass
    {{8, 30, 24}, {34, 92, 44}, {140, 192, 74}},      // leaf
    {{6, 28, 30}, {28, 84, 62}, {112, 164, 112}},      // pine
    {{40, 24, 16}, {106, 70, 40}, {196, 154, 104}},    // soil
    {{120, 96, 60}, {206, 180, 120}, {252, 240, 200}}, // sand
    {{52, 48, 46}, {130, 122, 110}, {224, 216, 198}},  // cobble
    {{36, 40, 50}, {110, 116, 128}, {216, 222, 228}},  // rock
    {{10, 22, 64}, {26, 64, 130}, {64, 124, 188}},     // deep water
    {{34, 100, 150}, {90, 176, 200}, {232, 250, 250}}, // shallow water, foam
    {{70, 16, 16}, {172, 58, 36}, {252, 152, 100}},    // clay roof
    {{26, 30, 48}, {70, 84, 114}, {162, 178, 204}},    // slate roof
    {{140, 118, 92}, {214, 196, 160}, {252, 246, 228}},// plaster
    {{30, 16, 10}, {82, 48, 24}, {144, 96, 54}},       // dark wood
    {{92, 58, 26}, {172, 122, 62}, {238, 198, 132}},   // light wood
    {{100, 10, 34}, {214, 40, 64}, {255, 164, 172}},   // red flower
    {{130, 80, 0}, {232, 182, 20}, {255, 250, 164}},   // yellow flower
    {{40, 24, 96}, {112, 82, 202}, {202, 182, 255}},   // violet flower
    {{120, 124, 140}, {200, 204, 214}, {255, 255, 255}}, // white
    {{14, 20, 40}, {50, 82, 122}, {172, 212, 236}},    // glass
    {{16, 56, 40}, {60, 140, 92}, {172, 228, 152}},    // cabbage
    {{110, 36, 0}, {222, 112, 20}, {255, 212, 112}},   // orange
    {{50, 50, 16}, {122, 120, 42}, {204, 202, 112}},   // olive
    {{60, 10, 50}, {162, 40, 122}, {242, 142, 212}},   // berry
    {{8, 10, 20}, {30, 36, 62}, {82, 92, 124}},        // dusk
}};

// The programs keep only the top six bits of every byte, so the ramps are
// built on that grid and widened back to eight bits (x -> x*4 + x/16).
std::uint8_t sixBitLevel(double from, double to, double t)
{
    const double value = from + (to - from) * t;
    const auto level = static_cast<int>(std::lround(value * 63.0 / 255.0));
    const int clamped = std::clamp(level, 0, 63);
    return static_cast<std::uint8_t>(clamped * 4 + clamped / 16);
}

Rgb8 rampShade(const RampKeys& keys, int shade)
{
    constexpr double kMidShade = 3.5;
    const bool lower = shade < kMidShade;
    const Rgb8& from = lower ? keys.dark : keys.mid;
    const Rgb8& to = lower ? keys.mid : keys.light;
    const double t = lower ? shade / kMidShade : (shade - kMidShade) / (7.0 - kMidShade);
    return {sixBitLevel(from.r, to.r, t), sixBitLevel(from.g, to.g, t), sixBitLevel(from.b, to.b, t)};
}

}  // namespace

std::uint8_t colourOf(Material material, int shade)
{
    const int clamped = std::clamp(shade, 0, kShadesPerMaterial - 1);
    return static_cast<std::uint8_t>(kSceneFirst + static_cast<int>(material) * kShadesPerMaterial +
                                     clamped);
}

void fillTerrainColours(Palette8& palette)
{
    static_assert(kSceneFirst + kMaterialCount * kShadesPerMaterial == kSceneLast + 1);
    for (int m = 0; m < kMaterialCount; ++m) {
        for (int shade = 0; shade < kShadesPerMaterial; ++shade) {
            palette[colourOf(static_cast<Material>(m), shade)] =
                rampShade(kRamps[static_cast<std::size_t>(m)], shade);
        }
    }
}

}  // namespace datagen
