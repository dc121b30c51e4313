// The palette, map and tile loaders on any file, read as each of "kav.pal",
// "kav.map"/"kav2.map" and "kav.til"/"kav2.til": nothing is written outside
// the tables, the palette holds 6-bit intensities, and a map whose tile
// numbers pass the start-up check draws the walking view inside `screen`.
#include <algorithm>
#include <array>
#include <memory>

#include "demobase/palette.h"
#include "demobase/tiles.h"
#include "demobase/video.h"
#include "fuzz_support.h"

namespace {

// A table with a guard on each side, as one object.
template <typename Table>
struct Guarded {
    std::array<std::uint8_t, 64> before;
    Table table;
    std::array<std::uint8_t, 64> after;

    Guarded() { before.fill(0xA5), after.fill(0xA5); }
    bool intact() const
    {
        const auto ok = [](const auto& g) { return std::all_of(g.begin(), g.end(), [](auto b) { return b == 0xA5; }); };
        return ok(before) && ok(after);
    }
};

template <typename Map, typename Tiles>
void loadAndDraw(const char* name)
{
    auto map = std::make_unique<Guarded<Map>>();
    auto tiles = std::make_unique<Guarded<Tiles>>();
    loadMap(name, map->table);
    loadTileSet(name, tiles->table);
    fuzz::require(map->intact(), "loadMap wrote outside the map");
    fuzz::require(tiles->intact(), "loadTileSet wrote outside the tile set");

    const bool numbersValid = std::all_of(map->table.begin(), map->table.end(), [&](const auto& row) {
        return std::all_of(row.begin(), row.end(), [&](std::uint8_t t) { return t < tiles->table.size(); });
    });
    if (!numbersValid) return;
    fuzz::GuardedBuffer frame(64000);
    screen = frame.inside();
    xo = static_cast<std::int16_t>(map->table[0][0] % (map->table.size() - kViewColumns));
    yo = static_cast<std::int16_t>(map->table[0][1] % (map->table.size() - kViewRows));
    xm = static_cast<std::int16_t>(map->table[0][2] % kTileSide);
    ym = static_cast<std::int16_t>(map->table[0][3] % kTileSide);
    drawTileView(map->table, tiles->table);
    screen = {};
    fuzz::require(frame.guardsIntact(), "drawTileView wrote outside screen");
}

}  // namespace

void fuzz::writeSeeds(const std::filesystem::path& data, const std::filesystem::path& out)
{
    for (const char* name : {"kav.pal", "kav.map", "kav.til", "kav2.map", "kav2.til"})
        std::filesystem::copy_file(data / name, out / name, std::filesystem::copy_options::overwrite_existing);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::freshMachine();
    fuzz::writeFile("f.dat", std::span(data, size));

    _palette.fill(0);
    fuzz::require(loadPal("f.dat") == 0, "loadPal did not open the file");
    fuzz::require(fuzz::sixBit(_palette), "loadPal kept a palette entry above 63");
    fuzz::require(fuzz::sixBit(platform::dac()), "loadPal sent a palette entry above 63");

    loadAndDraw<WorldMap, WorldTileSet>("f.dat");
    loadAndDraw<FieldMap, FieldTileSet>("f.dat");
    return 0;
}
