#include "rotview/system.h"

#include "demobase/keyboard.h"
#include "demobase/palette.h"
#include "demobase/video.h"
#include "demobase/world.h"
#include "rotview/tables.h"

void loadWorld(WorldMap& map, WorldTileSet& mapData)
{
    requireWorld(map, mapData);
    makeTable();
}

void openView()
{
    set320x200x256();
    loadPal(kWorldPaletteFile);
    setNewKBDInt();
}

void closeView()
{
    restoreKBDInt();
    setTextMode();
}
