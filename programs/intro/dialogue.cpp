#include "demobase/keyboard.h"
#include "demobase/text.h"
#include "demobase/video.h"
#include "intro.h"
#include "platform/dos.h"
#include "script.h"

namespace {

constexpr std::int16_t kLineX = 16;
constexpr std::size_t kBandOffset = 176 * kScreenWidth;  // rows 176..199, the full width
constexpr std::size_t kBandBytes = 24 * kScreenWidth;

void clearTextBand() { dos::farmemset(dos::videoMemory().subspan(kBandOffset, kBandBytes), 0); }

// A fresh press of Space: a key that is only held sends nothing, and any
// other key only replaces _KBHIT.
void waitForSpace()
{
    _KBHIT = 0;
    while (_KBHIT != kKeySpace) dos::idle();
    _KE[kKeySpace] = 0;
}

}  // namespace

void says(std::int16_t flag_s)
{
    int char_x = xo + chardata[0].btx;
    int char_y = yo + chardata[0].bty;
    switch (flag_s) {
    case 0: --char_y; break;
    case 3: ++char_y; break;
    case 6: ++char_x; break;
    case 9: --char_x; break;
    default: break;
    }
    const int charnum = wandererOn(char_x, char_y);
    clearTextBand();
    if (charnum == 0) return;
    const LineGroup& group = lineGroups[static_cast<std::size_t>(charnum)];
    for (int line = group.first; line < group.first + group.count; ++line) {
        const auto color = static_cast<std::uint8_t>(dos::rand() * 256 / (dos::kRandMax + 1));
        putTextXy(kLineX, group.y, color, script[static_cast<std::size_t>(line)]);
        waitForSpace();
        clearTextBand();
    }
}
