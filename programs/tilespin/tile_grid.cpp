#include "tilespin.h"

namespace {

constexpr int kGridColumns = 15;
constexpr int kGridRows = 9;

std::size_t nextTile(std::size_t i) { return i + 1 == kWorldSide ? 0 : i + 1; }

}  // namespace

void drawTileGrid()
{
    const dos::RowMovesAhead grid(kTileSide, kGridRows * kGridColumns * kTileSide);
    std::size_t r = yo;
    for (int j = 1; j <= kGridRows; ++j, r = nextTile(r)) {
        std::size_t c = xo;
        for (int i = 1; i <= kGridColumns; ++i, c = nextTile(c))
            tilePut(static_cast<std::int16_t>(kTileSide * i - xm),
                    static_cast<std::int16_t>(kTileSide * j - ym), mapData[map[r][c]]);
    }
}
