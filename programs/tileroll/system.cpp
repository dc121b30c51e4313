#include "rotview/steering.h"
#include "rotview/system.h"
#include "tileroll.h"

WorldMap map{};
WorldTileSet mapData{};

void initialize()
{
    loadWorld(map, mapData);
    openView();
}

void closeSystem() { closeView(); }
