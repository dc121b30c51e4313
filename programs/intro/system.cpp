#include "demobase/data_files.h"
#include "demobase/keyboard.h"
#include "demobase/palette.h"
#include "demobase/text.h"
#include "demobase/video.h"
#include "demobase/world.h"
#include "intro.h"
#include "platform/dos.h"

WorldMap map{};
WorldTileSet mapData{};
std::array<SPRTYPE, kWalkingSprites> sprdata{};

namespace {

void clearVideoMemory() { dos::farmemset(dos::videoMemory().first(kClearedVideoBytes), 0); }

// The user's character on view tile (8, 3), map tile (25, 3) with the view at
// column 17, facing down; wanderer i finishes a phantom step that puts it
// on map tile (i + 7, 8), at 1 or 2 pixels a frame.
void placeCharacters()
{
    CHARTYPE& user = chardata[0];
    user = {};
    user.speed = 2;
    user.btx = user.atx = 8;
    user.bty = user.aty = 3;
    for (int i = 1; i < kCharacters; ++i) {
        CHARTYPE& c = chardata[static_cast<std::size_t>(i)];
        c = {};
        c.speed = static_cast<std::int16_t>(1 + dos::rand() * 2 / (dos::kRandMax + 1));
        c.atx = static_cast<std::uint16_t>(i + 7);
        c.aty = 8;
        c.ms = 16;
    }
}

}  // namespace

void initialize()
{
    // Every file and buffer is checked before the display and the keyboard
    // change, so that bad data ends the program with a message, not a picture.
    requireWorld(map, mapData);
    requireFonts("intro");
    requireSprites(sprdata, kWalkingSprites);
    screen = requireMemory("intro", kScreenBytes, "frame buffer");
    dos::farmemset(screen, 0);

    // Started on its own from text mode, the program sets mode 13h itself.
    keepOrSet320x200x256();
    clearVideoMemory();
    loadPal(kWorldPaletteFile);
    setNewKBDInt();
    dos::srand(static_cast<unsigned>(dos::time()));
    xo = 17;
    yo = xm = ym = 0;
    placeCharacters();
}

void closeSystem()
{
    dos::farfree(screen);
    screen = {};
    restoreKBDInt();
    exitFade();
    clearVideoMemory();
}
