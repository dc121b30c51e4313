#include "demobase/video.h"
#include "intro.h"
#include "platform/dos.h"

std::array<CHARTYPE, kCharacters> chardata{};

namespace {

constexpr int kLastMapTile = static_cast<int>(kWorldSide) - 1;

enum Direction : std::int16_t { kDown = 0, kUp = 1, kLeft = 2, kRight = 3 };

bool takes(int column1, int column2, int row1, int row2, int x, int y)
{
    return (x == column1 || x == column2) && (y == row1 || y == row2);
}

bool wandererTakes(const CHARTYPE& c, int x, int y) { return takes(c.btx, c.atx, c.bty, c.aty, x, y); }

bool userTakes(int x, int y)
{
    const CHARTYPE& c = chardata[0];
    return takes(xo + c.btx, xo + c.atx, yo + c.bty, yo + c.aty, x, y);
}

// A value drawn from rand() scaled to 0..n-1.
std::int16_t randBelow(int n) { return static_cast<std::int16_t>(dos::rand() * n / (dos::kRandMax + 1)); }

// The neighbour in direction dir lies inside rows and columns 1..49, its map
// value is walkable and no character takes it: tested in that order, so the
// map is read only inside the area.
bool freeAhead(int column, int row, std::int16_t dir)
{
    switch (dir) {
    case kDown: ++row; break;
    case kUp: --row; break;
    case kLeft: --column; break;
    default: ++column; break;
    }
    if (row < 1 || column < 1 || row > kLastMapTile || column > kLastMapTile) return false;
    if (!walkable(map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])) return false;
    return placechk(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)) == 0;
}

void setDestination(CHARTYPE& c)
{
    switch (c.dir) {
    case kDown: ++c.aty; break;
    case kUp: --c.aty; break;
    case kLeft: --c.atx; break;
    default: ++c.atx; break;
    }
}

// A step boundary: the finished step's destination becomes the start, and
// the next step starts if the tile ahead is free; if not, the next frame is
// a boundary again. A direction drawn with dist d is kept for d + 1 attempts.
void stepBoundary(CHARTYPE& c)
{
    c.ms = 0;
    c.btx = c.atx;
    c.bty = c.aty;
    const std::int16_t attemptsLeft = c.dist;
    c.dist = static_cast<std::int16_t>(c.dist - 1);
    if (attemptsLeft < 1) {
        c.dir = randBelow(4);
        c.dist = static_cast<std::int16_t>(randBelow(10) + 1);
    }
    if (freeAhead(c.btx, c.bty, c.dir)) {
        setDestination(c);
        c.substatue = static_cast<std::int16_t>(c.substatue + 1);
        c.sprnum = static_cast<std::int16_t>(3 * c.dir + 1 + c.substatue % 2);
    } else {
        c.ms = kStepPixels;
    }
}

// Sprite position of a wanderer `travelled` pixels from its start tile.
void drawWanderer(const CHARTYPE& c, int travelled)
{
    int x = kTileSide * (c.btx - xo) - xm;
    int y = kTileSide * (c.bty - yo) - ym - kSpriteLift;
    switch (c.dir) {
    case kDown: y += travelled; break;
    case kUp: y -= travelled; break;
    case kLeft: x -= travelled; break;
    default: x += travelled; break;
    }
    putSprite(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
              sprdata[static_cast<std::size_t>(c.sprnum)].img);
}

}  // namespace

bool walkable(std::uint8_t tile) { return tile >= 1 && tile <= 3; }

std::int16_t placechk(std::int16_t x, std::int16_t y)
{
    if (userTakes(x, y)) return 1;
    return placechk2(x, y);
}

std::int16_t placechk2(std::int16_t x, std::int16_t y) { return wandererOn(x, y) != 0; }

int wandererOn(int x, int y)
{
    for (int i = 1; i < kCharacters; ++i)
        if (wandererTakes(chardata[static_cast<std::size_t>(i)], x, y)) return i;
    return 0;
}

void charstation()
{
    for (int i = 1; i < kCharacters; ++i) {
        CHARTYPE& c = chardata[static_cast<std::size_t>(i)];
        if (c.ms == kStepPixels) {
            stepBoundary(c);
            drawWanderer(c, 0);
        } else {
            drawWanderer(c, c.ms);
            c.ms = static_cast<std::int16_t>(c.ms + c.speed);
        }
    }
}
