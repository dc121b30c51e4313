#include "demobase/keyboard.h"
#include "intro.h"

namespace {

// The view origin scrolls between 0 and these, so that the drawn view
// columns 1..15 and rows 1..9 stay inside the 50x50 map.
constexpr std::int16_t kLastScrollColumn = 34;
constexpr std::int16_t kLastScrollRow = 40;

struct DirectionRule {
    std::uint8_t key, otherKey;  // keypad, cursor block
    std::int16_t facing;
    std::int8_t dx, dy;
};

// Tested in this order: the first direction whose key is held decides.
constexpr std::array<DirectionRule, 4> kDirections{{
    {kKeyPad4, kKeyLeft, 6, -1, 0},
    {kKeyPad6, kKeyRight, 9, 1, 0},
    {kKeyPad8, kKeyUp, 3, 0, -1},
    {kKeyPad2, kKeyDown, 0, 0, 1},
}};

int userX() { return xo + chardata[0].btx; }
int userY() { return yo + chardata[0].bty; }

// The view scrolls while the character stands on its margin (view columns
// 4 and 11, rows 3 and 6) and the view can still move that way.
bool scrollsFor(const DirectionRule& d)
{
    const CHARTYPE& c = chardata[0];
    if (d.dx < 0) return xo > 0 && c.btx == 4;
    if (d.dx > 0) return xo < kLastScrollColumn && c.btx == 11;
    if (d.dy < 0) return yo > 0 && c.bty == 3;
    return yo < kLastScrollRow && c.bty == 6;
}

// Otherwise it walks, up to view column 1 or 15, row 1 or 9.
bool walksFor(const DirectionRule& d)
{
    const CHARTYPE& c = chardata[0];
    if (d.dx < 0) return c.btx > 1;
    if (d.dx > 0) return c.btx < 15;
    if (d.dy < 0) return c.bty > 1;
    return c.bty < 9;
}

void go(const DirectionRule& d)
{
    chardata[0].sprnum = d.facing;  // it turns even when it cannot move
    const int x = userX() + d.dx;
    const int y = userY() + d.dy;
    if (!walkable(map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) ||
        placechk2(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))) {
        stopAndMake();
    } else if (scrollsFor(d)) {
        scrollAndMake(d.dx, d.dy);
    } else if (walksFor(d)) {
        moveAndMake(d.dx, d.dy);
    } else {
        stopAndMake();
    }
}

}  // namespace

// Columns 1..48 and rows 3..48: every neighbour of the character's tile is a
// map tile, and the step off the area ends the program.
bool insidePlayArea()
{
    const int x = userX();
    const int y = userY();
    return x >= 1 && x <= 48 && y >= 3 && y <= 48;
}

void handleTalk()
{
    if (!_KE[kKeySpace] || !_KS[kKeySpace]) return;
    _KE[kKeySpace] = 0;
    const auto x = static_cast<std::int16_t>(userX());
    const auto y = static_cast<std::int16_t>(userY());
    switch (chardata[0].sprnum) {
    case 0:
        if (placechk2(x, static_cast<std::int16_t>(y + 1))) says(3);
        break;
    case 3:
        if (placechk2(x, static_cast<std::int16_t>(y - 1))) says(0);
        break;
    case 6:
        if (placechk2(static_cast<std::int16_t>(x - 1), y)) says(9);
        break;
    case 9:
        if (placechk2(static_cast<std::int16_t>(x + 1), y)) says(6);
        break;
    default:
        break;
    }
}

void handleMovement()
{
    for (const DirectionRule& d : kDirections) {
        if (_KS[d.key] || _KS[d.otherKey]) {
            go(d);
            return;
        }
    }
    stopAndMake();
}
