// showpaint: the first program of a show test. Sets the graphics mode, draws
// a picture and programs a palette of its own, then waits half a second
// without reading the keys typed meanwhile, and ends leaving all of it.
#include "platform/dos.h"
#include "show_picture.h"

int main()
{
    dos::REGS regs;
    regs.ax = 0x0013;
    dos::int86(0x10, regs, regs);
    const auto vga = dos::videoMemory();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) vga[static_cast<std::size_t>(y * 320 + x)] = showPixel(x, y);
    dos::outportb(0x3C8, 0);
    for (int i = 0; i < 256; ++i)
        for (const std::uint8_t level : showColour(i)) dos::outportb(0x3C9, level);
    regs.ax = 0x8600;  // wait CX:DX = 500000 microseconds
    regs.cx = 0x0007;
    regs.dx = 0xA120;
    dos::int86(0x15, regs, regs);
    return 0;
}
