// showlook: the next program of a show test. Tells what it found: the
// display mode, whether video memory holds showpaint's picture, and its
// clock; waits 300 ms (keys typed then reach the BIOS's buffer, a snapshot
// can be taken); then tells the keys waiting in the buffer.
#include <cstdio>
#include <string>

#include "platform/dos.h"
#include "show_picture.h"

int main()
{
    dos::REGS regs;
    regs.ax = 0x0F00;
    dos::int86(0x10, regs, regs);
    const auto vga = dos::videoMemory();
    bool kept = true;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) kept = kept && vga[static_cast<std::size_t>(y * 320 + x)] == showPixel(x, y);
    std::printf("mode %02Xh, picture %s, clock %ld\n", regs.ax & 0xFF, kept ? "kept" : "not kept", dos::clock());
    regs.ax = 0x8600;  // wait CX:DX = 300000 microseconds
    regs.cx = 0x0004;
    regs.dx = 0x93E0;
    dos::int86(0x15, regs, regs);
    std::string keys;
    while (dos::kbhit()) keys += static_cast<char>(dos::getch());
    std::printf("keys '%s'\n", keys.c_str());
    return 0;
}
