// keyprobe: installs the keyboard driver, prints the key tables for Space
// and keypad 6 at fixed machine times while a key script plays, then puts
// the keyboard back and reads one key through the BIOS. After each look it
// clears the presses it has seen, so a repeat of a held key would show up
// at the next one.
#include <array>
#include <cstdio>

#include "demobase/keyboard.h"
#include "platform/dos.h"

namespace {

// BIOS ticks (18.2 a second) at which the tables are printed.
constexpr std::array<long, 6> kLooks{1, 4, 9, 16, 21, 26};

long ticksToMs(long ticks) { return static_cast<long>(static_cast<double>(ticks) * 1000.0 / dos::kClocksPerSecond); }

}  // namespace

int main()
{
    setNewKBDInt();
    for (const long tick : kLooks) {
        while (dos::clock() < tick) dos::idle();
        std::printf("t=%ld KS57=%d KE57=%d KS77=%d KE77=%d KBHIT=%d\n", ticksToMs(tick), _KS[kKeySpace],
                    _KE[kKeySpace], _KS[kKeyPad6], _KE[kKeyPad6], _KBHIT);
        _KE[kKeySpace] = 0;
        _KE[kKeyPad6] = 0;
        _KBHIT = 0;
    }
    restoreKBDInt();
    const int c = dos::getch();
    std::printf("getch=%c\n", c);
    return 0;
}
