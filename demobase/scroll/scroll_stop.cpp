// scrollx/scrolly that stop at the map's edges. Each program builds this
// with its own limits, the last origin column and row the view may reach.
#include "demobase/scroll/scroll_axis.h"
#include "demobase/tiles.h"

#if !defined(SCROLL_XMAX) || !defined(SCROLL_YMAX)
#error "build scroll_stop.cpp through demo_scroll_stop(PROGRAM XMAX YMAX)"
#endif

void scrollx(std::int16_t dx) { stopScroll(xo, xm, dx, SCROLL_XMAX); }

void scrolly(std::int16_t dy) { stopScroll(yo, ym, dy, SCROLL_YMAX); }
