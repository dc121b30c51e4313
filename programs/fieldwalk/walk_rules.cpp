#include "demobase/keyboard.h"
#include "fieldwalk.h"

namespace {

// The view scrolls only while the character stands in view column 8 (row 5).
constexpr std::int16_t kMiddleColumn = 8;
constexpr std::int16_t kMiddleRow = 5;

// A cell past the map's last row or column blocks, as any code other than
// 1, 20 and 36 does.
constexpr std::uint8_t kOutsideMap = 0;

struct Direction {
    std::array<std::uint8_t, 2> keys;  // the keypad digit and the arrow key
    std::int16_t facing;               // sprnum
    std::int8_t sdx, sdy;
    std::int16_t lastOrigin;  // where the view origin stops scrolling this way
    std::int16_t lastPlace;   // the view column or row the character walks no further than
};

// In the order they are looked at: left wins over everything, up over down.
constexpr std::array<Direction, 4> kDirections{{
    {{kKeyPad4, kKeyLeft}, 6, -1, 0, 0, 1},
    {{kKeyPad6, kKeyRight}, 9, 1, 0, 4, 15},
    {{kKeyPad8, kKeyUp}, 3, 0, -1, 0, 1},
    {{kKeyPad2, kKeyDown}, 0, 0, 1, 10, 9},
}};

const Direction* heldDirection()
{
    for (const Direction& d : kDirections)
        if (_KS[d.keys[0]] != 0 || _KS[d.keys[1]] != 0) return &d;
    return nullptr;
}

std::uint8_t neighbourCode(const Direction& d)
{
    const int column = xo + btx + d.sdx;
    const int row = yo + bty + d.sdy;
    if (column < 0 || row < 0 || column >= static_cast<int>(kFieldSide) || row >= static_cast<int>(kFieldSide))
        return kOutsideMap;
    return map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Whether `value`, moving by `step`, has not yet reached `end`.
bool shortOf(std::int16_t value, std::int16_t end, int step) { return step < 0 ? value > end : value < end; }

}  // namespace

void followKeys()
{
    const Direction* d = heldDirection();
    if (d == nullptr) {
        stopAndMake();
        return;
    }
    sprnum = d->facing;
    const std::uint8_t code = neighbourCode(*d);
    if (code == kExitOne) closeSystem(1);
    if (code == kExitTwo) closeSystem(2);
    if (code != kWalkable) {
        stopAndMake();
        return;
    }
    const bool across = d->sdx != 0;
    const int step = across ? d->sdx : d->sdy;
    const std::int16_t origin = across ? xo : yo;
    const std::int16_t place = across ? btx : bty;
    const std::int16_t middle = across ? kMiddleColumn : kMiddleRow;
    if (place == middle && shortOf(origin, d->lastOrigin, step))
        scrollAndMake(d->sdx, d->sdy);
    else if (shortOf(place, d->lastPlace, step))
        moveAndMake(d->sdx, d->sdy);
    else
        stopAndMake();
}
