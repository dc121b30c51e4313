#include "datagen/palette_plan.h"

namespace datagen {

namespace {

// A ramp of `count` shades from dark to light around one hue.
void ramp(Palette8& palette, int first, int count, Rgb8 dark, Rgb8 light)
{
    for (int i = 0; i < count; ++i) {
        auto mix = [&](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(a + (b - a) * i / (count - 1));
        };
        palette[static_cast<std::size_t>(first + i)] = {mix(dark.r, light.r), mix(dark.g, light.g),
                                                        mix(dark.b, light.b)};
    }
}

}  // namespace

void fillSpriteColours(Palette8& palette)
{
    ramp(palette, 16, 6, {70, 38, 24}, {255, 214, 170});    // skin
    ramp(palette, 22, 6, {20, 14, 10}, {150, 100, 50});     // hair
    ramp(palette, 28, 6, {16, 24, 80}, {110, 150, 255});    // blue cloth
    ramp(palette, 34, 6, {80, 10, 10}, {255, 110, 90});     // red cloth
    ramp(palette, 40, 6, {14, 50, 14}, {120, 220, 100});    // green cloth
    ramp(palette, 46, 6, {60, 50, 10}, {255, 230, 90});     // gold, yellow
    ramp(palette, 52, 6, {30, 30, 36}, {235, 235, 245});    // greys, steel, white
    ramp(palette, 58, 6, {50, 20, 60}, {220, 140, 255});    // violet, magic
}

}  // namespace datagen
