#include "demobase/data_files.h"
#include "demobase/video.h"
#include "rotview/steering.h"
#include "rotview/system.h"
#include "tilespin.h"

WorldMap map{};
WorldTileSet mapData{};

void initialize()
{
    loadWorld(map, mapData);
    // Allocated before the mode switch, so that a failure leaves the display alone.
    screen = requireMemory("tilespin", kScreenBytes, "frame buffer");
    dos::farmemset(screen, 0);
    openView();
}

void closeSystem()
{
    dos::farfree(screen);
    screen = {};
    closeView();
}
