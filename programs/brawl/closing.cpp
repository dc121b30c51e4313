// After the eighth turn: the screen fades to white, entry 244 alone turns
// black, and the closing texts appear in it; then the whole screen is filled
// with 244 and faded in from white, so it flashes and ends black.
#include <algorithm>

#include "brawl.h"
#include "closing_texts.h"
#include "demobase/palette.h"
#include "demobase/text.h"
#include "demobase/video.h"
#include "platform/dos.h"

namespace {

constexpr std::uint8_t kInk = 244;
constexpr std::uint16_t kOnWhiteWait = 2000;
constexpr std::uint16_t kReadingWait = 8000;

}  // namespace

void closingSequence()
{
    whiteOut();
    delayProcess(kOnWhiteWait);
    setRGB(kInk, 0, 0, 0);
    std::fill_n(_palette.begin() + 3 * kInk, 3, std::uint8_t{0});
    _tx = 0, _ty = 0, _bx = kScreenWidth - 1, _by = kScreenHeight - 1;
    for (const ClosingText& line : closingTexts) putTextXy(line.x, line.y, kInk, 0, line.text);
    delayProcess(kReadingWait);
    dos::farmemset(_vga.first(kClearedVideoBytes), kInk);
    whiteIn();
}
