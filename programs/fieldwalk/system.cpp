#include <cstdlib>

#include "demobase/data_files.h"
#include "demobase/keyboard.h"
#include "demobase/palette.h"
#include "demobase/video.h"
#include "demobase/world.h"
#include "fieldwalk.h"

FieldMap map{};
FieldTileSet mapData{};
std::array<SPRSLOT, kCharacterFrames> sprdata{};

namespace {

constexpr const char* kMapFile = "kav2.map";
constexpr const char* kTileFile = "kav2.til";
constexpr const char* kPaletteFile = "kav.pal";

}  // namespace

void initialize()
{
    // Every file and the frame buffer are checked before the display or the
    // keyboard is touched, so that a failure leaves both as they were.
    startupFailureStatus = kBadDataStatus;
    requireTileWorld(kMapFile, map, kTileFile, mapData, kPaletteFile);
    requireSprites(sprdata);
    screen = requireMemory("fieldwalk", kScreenBytes, "frame buffer");
    dos::farmemset(screen, 0);

    // After another program the display is already in the graphics mode and
    // keeps its picture; started on its own, it is still in text mode.
    keepOrSet320x200x256();
    loadPal(kPaletteFile);
    setNewKBDInt();

    xo = 0;
    yo = 10;
    xm = 0;
    ym = 0;
    btx = 7;
    bty = 3;
    sprnum = 0;
    substatue = 0;
    speed = 2;
}

void closeSystem(std::int16_t code)
{
    dos::farfree(screen);
    screen = {};
    restoreKBDInt();
    exitFade();
    std::exit(code);
}
