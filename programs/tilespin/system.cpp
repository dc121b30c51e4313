#include <cstdio>
#include <cstdlib>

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
    screen = dos::farmalloc(kScreenBytes);
    if (screen.empty()) {
        std::fprintf(stderr, "tilespin: not enough memory for the %u-byte frame buffer\n",
                     unsigned{kScreenBytes});
        std::exit(1);
    }
    dos::farmemset(screen, 0);
    openView();
}

void closeSystem()
{
    dos::farfree(screen);
    screen = {};
    closeView();
}
