// The eight turns. Every frame is composed in `screen` over the clean field,
// copied to the display in one block, and `screen` is made clean again; a
// line of dialogue is drawn straight onto the display after the copy and
// stays there until the next frame covers it.
#include "brawl.h"
#include "demobase/palette.h"
#include "demobase/text.h"
#include "demobase/video.h"
#include "talks.h"

// A hop 28 pixels to the left and 10 high that lands on the starting line.
const std::array<std::array<std::array<std::int16_t, 3>, kHopFrames>, kFighters> action{{
    {{{290, 70, 0}, {286, 66, 0}, {282, 63, 0}, {278, 61, 0}, {274, 60, 0}, {270, 62, 0}, {266, 65, 0}, {262, 70, 0}}},
    {{{280, 90, 0}, {276, 86, 0}, {272, 83, 0}, {268, 81, 0}, {264, 80, 0}, {260, 82, 0}, {256, 85, 0}, {252, 90, 0}}},
    {{{270, 110, 0}, {266, 106, 0}, {262, 103, 0}, {258, 101, 0}, {254, 100, 0}, {250, 102, 0}, {246, 105, 0},
      {242, 110, 0}}},
    {{{260, 130, 0}, {256, 126, 0}, {252, 123, 0}, {248, 121, 0}, {244, 120, 0}, {240, 122, 0}, {236, 125, 0},
      {232, 130, 0}}},
}};

namespace {

constexpr int kCaptiveSprite = 32;
constexpr std::int16_t kCaptiveX = 150, kCaptiveY = 130;
constexpr std::int16_t kShake = 2;
constexpr std::int16_t kHitX = 100, kHitY = 90;

constexpr std::int16_t kFighterTalkX = 170;
constexpr std::int16_t kCaptiveTalkX = 25;
constexpr std::int16_t kTalkY = 25;
constexpr std::uint8_t kTalkColour = 255;
constexpr std::uint16_t kTalkWait = 1500;
constexpr std::uint16_t kAfterBlowWait = 700;
constexpr std::uint16_t kAfterTurnWait = 1000;

constexpr std::uint8_t kAlwaysBright = 5;

int restSprite(std::int16_t fighter) { return 4 * fighter + 8; }
int hitSprite(std::int16_t fighter) { return 27 + fighter; }

// The sprite's bottom-right corner sits just above and left of the anchor.
void putAt(int n, std::int16_t x, std::int16_t y)
{
    const SPRTYPE& s = sprdata[static_cast<std::size_t>(n)];
    putSprite(static_cast<std::int16_t>(x - s.sx), static_cast<std::int16_t>(y - s.sy), s.img, s.sx, s.sy);
}

// Fighters 1..4 in order at rest, except fighter `mover` (0: none), drawn
// with sprite sn at hop frame k.
void drawFighters(std::int16_t mover, int sn, int k)
{
    for (std::int16_t f = 1; f <= kFighters; ++f) {
        const auto& row = action[static_cast<std::size_t>(f - 1)];
        if (f == mover) putAt(sn, row[static_cast<std::size_t>(k)][0], row[static_cast<std::size_t>(k)][1]);
        else putAt(restSprite(f), row[0][0], row[0][1]);
    }
}

void drawCaptive(std::int16_t x) { putAt(kCaptiveSprite, x, kCaptiveY); }

void showFrame()
{
    moveScreen(screen, _vga);
    moveScreen(buffer, screen);
}

void showFrame(std::span<const std::uint8_t> line, std::int16_t x)
{
    moveScreen(screen, _vga);
    putTextXy(x, kTalkY, kTalkColour, 0, line);
    moveScreen(buffer, screen);
}

void speechStep(std::int16_t x, std::int16_t& tk)
{
    drawFighters(0, 0, 0);
    drawCaptive(kCaptiveX);
    showFrame(talks[static_cast<std::size_t>(tk)], x);
    ++tk;
    delayProcess(kTalkWait);
}

// The label of the fighter in turn and entry 5 bright, the others dim.
void highlight(std::int16_t i)
{
    waitFreshRetrace();
    dimLabels();
    setRGB(static_cast<std::uint8_t>(i), kBrightGrey, kBrightGrey, kBrightGrey);
    setRGB(kAlwaysBright, kBrightGrey, kBrightGrey, kBrightGrey);
}

// Frames 0..7 of the hop, two frames to each of the four attack sprites; in
// frames 5..7 the blow lands and the captive shakes.
void attack(std::int16_t i)
{
    int sn = restSprite(i);
    for (int k = 0; k < kHopFrames; ++k) {
        drawFighters(i, sn, k);
        if (k > 4) {
            drawCaptive(static_cast<std::int16_t>(kCaptiveX - kShake * (k % 2)));
            putAt(hitSprite(i), kHitX, kHitY);
        } else {
            drawCaptive(kCaptiveX);
        }
        showFrame();
        if (k % 2 == 1) ++sn;
    }
}

// Back along the same path, in the rest pose.
void hopBack(std::int16_t i)
{
    for (int k = kHopFrames - 1; k >= 0; --k) {
        drawFighters(i, restSprite(i), k);
        drawCaptive(kCaptiveX);
        showFrame();
    }
}

}  // namespace

void battleTurn(std::int16_t& i, std::int16_t& tk)
{
    highlight(i);
    speechStep(kFighterTalkX, tk);
    speechStep(kCaptiveTalkX, tk);
    speechStep(kFighterTalkX, tk);
    attack(i);
    delayProcess(kAfterBlowWait);
    hopBack(i);
    speechStep(kCaptiveTalkX, tk);
    speechStep(kFighterTalkX, tk);
    speechStep(kCaptiveTalkX, tk);
    i = i == kFighters ? 1 : static_cast<std::int16_t>(i + 1);
    delayProcess(kAfterTurnWait);
}
