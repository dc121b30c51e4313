// All 20x20 tiles of "kav2.map" from "kav2.til" in the colours of "kav.pal",
// read by the programs' own loaders: the field as a modder sees it, the
// outermost rows and columns included, which fieldwalk's window never shows.
#include "field_view.h"

#include <cstdio>
#include <vector>

#include "demobase/data_files.h"
#include "demobase/palette.h"
#include "demobase/tiles.h"
#include "platform/machine.h"
#include "platform/png.h"

int renderField(const char* outPng)
{
    platform::bootMachine();
    requireFile("kav2.map", mapFileBytes(kFieldSide, kFieldSide));
    requireFile("kav2.til", tileFileBytes(kFieldTileCount));
    requireFile("kav.pal", kPaletteBytes);
    FieldMap field{};
    FieldTileSet tiles{};
    loadMap("kav2.map", field);
    loadTileSet("kav2.til", tiles);
    requireTileNumbers("kav2.map", field, kFieldTileCount);
    loadPal("kav.pal");

    constexpr int kSide = static_cast<int>(kFieldSide) * kTileSide;
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const auto tile = field[static_cast<std::size_t>(y / kTileSide)][static_cast<std::size_t>(x / kTileSide)];
            const std::size_t entry = tiles[tile][static_cast<std::size_t>(y % kTileSide * kTileSide + x % kTileSide)];
            for (std::size_t c = 0; c < 3; ++c) {
                const std::uint8_t v = _palette[entry * 3 + c];  // 6 bits, widened as the monitor shows them
                rgb.push_back(static_cast<std::uint8_t>(v << 2 | v >> 4));
            }
        }
    }
    if (!platform::writePng(outPng, kSide, kSide, rgb)) {
        std::fprintf(stderr, "preview: cannot write %s\n", outPng);
        return 1;
    }
    return 0;
}
