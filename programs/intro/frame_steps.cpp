#include "demobase/video.h"
#include "intro.h"

namespace {

CHARTYPE& user() { return chardata[0]; }

// The walking frame of the facing direction; it alternates from step to step.
std::span<const std::uint8_t> walkingFrame()
{
    return sprdata[static_cast<std::size_t>(user().sprnum + 1 + user().substatue % 2)].img;
}

void drawUser(int x, int y, std::span<const std::uint8_t> img)
{
    putSprite(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y - kSpriteLift), img);
}

void composeFrame(int userX, int userY, std::span<const std::uint8_t> img)
{
    drawTileView(map, mapData);
    charstation();
    drawUser(userX, userY, img);
    moveScreen();
}

}  // namespace

void stopAndMake()
{
    drawTileView(map, mapData);
    charstation();
    CHARTYPE& c = user();
    c.atx = c.btx;
    c.aty = c.bty;
    drawUser(kTileSide * c.btx, kTileSide * c.bty, sprdata[static_cast<std::size_t>(c.sprnum)].img);
    moveScreen();
}

void moveAndMake(std::int8_t sdx, std::int8_t sdy)
{
    CHARTYPE& c = user();
    c.atx = c.btx;
    c.aty = c.bty;
    c.btx = static_cast<std::uint16_t>(c.btx + sdx);
    c.bty = static_cast<std::uint16_t>(c.bty + sdy);
    c.substatue = static_cast<std::int16_t>(c.substatue + 1);
    for (int i = 1; i <= kStepPixels; i += c.speed) {
        vsyncStart();
        composeFrame(kTileSide * c.atx + sdx * i, kTileSide * c.aty + sdy * i, walkingFrame());
    }
}

void scrollAndMake(std::int8_t sdx, std::int8_t sdy)
{
    CHARTYPE& c = user();
    c.substatue = static_cast<std::int16_t>(c.substatue + 1);
    for (int i = 0; i < kStepPixels; i += c.speed) {
        scrollx(static_cast<std::int16_t>(sdx * c.speed));
        scrolly(static_cast<std::int16_t>(sdy * c.speed));
        vsyncStart();
        composeFrame(kTileSide * c.btx, kTileSide * c.bty, walkingFrame());
    }
}
