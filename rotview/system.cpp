#include "rotview/system.h"

#include "demobase/data_files.h"
#include "demobase/keyboard.h"
#include "demobase/palette.h"
#include "demobase/video.h"
#include "rotview/tables.h"

namespace {

constexpr const char* kMapFile = "kav.map";
constexpr const char* kTileFile = "kav.til";
constexpr const char* kPaletteFile = "kav.pal";

}  // namespace

void loadWorld(WorldMap& map, WorldTileSet& mapData)
{
    requireFile(kMapFile, mapFileBytes(kWorldSide, kWorldSide));
    requireFile(kTileFile, tileFileBytes(kWorldTileCount));
    requireFile(kPaletteFile, kPaletteBytes);
    makeTable();
    loadMap(kMapFile, map);
    loadTileSet(kTileFile, mapData);
    requireTileNumbers(kMapFile, map, kWorldTileCount);
}

void openView()
{
    set320x200x256();
    loadPal(kPaletteFile);
    setNewKBDInt();
}

void closeView()
{
    restoreKBDInt();
    setTextMode();
}
