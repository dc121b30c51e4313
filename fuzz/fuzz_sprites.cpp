// Both sprite loaders on any file ("ccspr0.kav"), and every sprite they
// accept drawn by both putSprite forms at positions all around the edges of
// their windows: nothing is written outside `screen`, and what the loader
// refuses leaves no memory allocated.
#include <array>

#include "demobase/sprites.h"
#include "demobase/video.h"
#include "fuzz_support.h"

namespace {

// Positions from before a window's first column to past its last.
std::array<int, 8> around(int first, int last, int size)
{
    return {first - 1, first, first + 1, last - size - 1, last - size, last - size + 1, last, last + 1};
}

void drawAtTheEdges(std::span<const std::uint8_t> img, std::int16_t sx, std::int16_t sy)
{
    fuzz::GuardedBuffer frame(kScreenBytes);
    screen = frame.inside();
    if (sx == kWalkerWidth && sy == kWalkerHeight)
        for (int x : around(0, kScreenWidth - 1, sx))
            for (int y : around(0, kScreenHeight - 1, sy))
                putSprite(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), img);
    // brawl's sized form, in its full-screen window and its 140-row battle field.
    for (std::int16_t by : {std::int16_t{199}, std::int16_t{139}}) {
        _tx = 0, _ty = 0, _bx = 319, _by = by;
        for (int x : around(_tx, _bx, sx))
            for (int y : around(_ty, _by, sy))
                putSprite(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), img, sx, sy);
    }
    _tx = 0, _ty = 0, _bx = 319, _by = 199;
    screen = {};
    fuzz::require(frame.guardsIntact(), "putSprite wrote outside screen");
}

}  // namespace

void fuzz::writeSeeds(const std::filesystem::path& data, const std::filesystem::path& out)
{
    copySeeds(data, out, "ccspr", ".kav");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::freshMachine();
    fuzz::writeFile("ccspr0.kav", std::span(data, size));
    const std::uint32_t freeBefore = platform::state().memory.freeMemory;

    std::array<SPRTYPE, 1> sprite{};
    if (loadSprite(0, sprite[0]).empty()) {
        drawAtTheEdges(sprite[0].img, sprite[0].sx, sprite[0].sy);
        releaseSprites(sprite);
    }
    fuzz::require(platform::state().memory.freeMemory == freeBefore, "a sprite's image stayed allocated");

    SPRSLOT slot{};
    if (loadSprite(0, slot).empty()) drawAtTheEdges(slot.img, slot.sx, slot.sy);
    return 0;
}
