#include "demobase/tiles.h"

#include <cstdio>
#include <cstdlib>

#include "demobase/data_files.h"
#include "demobase/video.h"

std::int16_t xo = 0, yo = 0, xm = 0, ym = 0;

void loadTileSet(const char* name, std::span<TilePicture> mapData)
{
    dos::DosFile file(name, "rb");
    if (!file || !file.seek(kTileHeaderBytes)) return;
    for (TilePicture& tile : mapData) file.read(tile);
}

void badTileNumber(const char* name, std::size_t row, std::size_t column, std::uint8_t tile,
                   std::size_t tileCount)
{
    std::fprintf(stderr, "%s: tile number %u at row %zu, column %zu, the program needs tile numbers below %zu\n", name,
                 unsigned{tile}, row, column, tileCount);
    failStartup();
}
