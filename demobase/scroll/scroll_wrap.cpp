// scrollx/scrolly of tilespin and tileroll: the 50x50 world has no edges.
#include "demobase/scroll/scroll_axis.h"
#include "demobase/tiles.h"

namespace {

constexpr auto kWorldTiles = static_cast<std::int16_t>(kWorldSide);

}  // namespace

void scrollx(std::int16_t dx) { wrapScroll(xo, xm, dx, kWorldTiles); }

void scrolly(std::int16_t dy) { wrapScroll(yo, ym, dy, kWorldTiles); }
