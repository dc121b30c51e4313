#include "demobase/video.h"
#include "fieldwalk.h"

std::int16_t btx = 0, bty = 0, sprnum = 0, substatue = 0, speed = 0;

namespace {

// The walking frame of the step under way: sprnum + 1 or + 2 by the parity
// of substatue (the remainder takes substatue's sign).
std::span<const std::uint8_t> walkingFrame()
{
    return sprdata[static_cast<std::size_t>(sprnum + 1 + substatue % 2)].img;
}

// The top-left corner of the sprite of a character at rest on view column, row.
std::int16_t spriteX(std::int16_t column) { return static_cast<std::int16_t>(kTileSide * column); }
std::int16_t spriteY(std::int16_t row) { return static_cast<std::int16_t>(kTileSide * row - kSpriteLift); }

}  // namespace

void stopAndMake()
{
    drawTileView(map, mapData);
    putSprite(spriteX(btx), spriteY(bty), sprdata[static_cast<std::size_t>(sprnum)].img);
    moveScreen();
}

void moveAndMake(std::int8_t sdx, std::int8_t sdy)
{
    ++substatue;
    for (std::int16_t k = 1; k <= kTileSide; k = static_cast<std::int16_t>(k + speed)) {
        vsyncStart();
        drawTileView(map, mapData);
        putSprite(static_cast<std::int16_t>(spriteX(btx) + k * sdx), static_cast<std::int16_t>(spriteY(bty) + k * sdy),
                  walkingFrame());
        moveScreen();
    }
    btx = static_cast<std::int16_t>(btx + sdx);
    bty = static_cast<std::int16_t>(bty + sdy);
}

void scrollAndMake(std::int8_t sdx, std::int8_t sdy)
{
    ++substatue;
    for (std::int16_t k = 0; k < kTileSide; k = static_cast<std::int16_t>(k + speed)) {
        scrollx(static_cast<std::int16_t>(sdx * speed));
        scrolly(static_cast<std::int16_t>(sdy * speed));
        vsyncStart();
        drawTileView(map, mapData);
        putSprite(spriteX(btx), spriteY(bty), walkingFrame());
        moveScreen();
    }
}
