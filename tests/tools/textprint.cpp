// textprint: prints a line in the graphics mode (drawn into the picture,
// which the text mode then clears away), then one to standard
// output and one to standard error in text mode, and waits a second in text
// mode before it ends, for snapshots to catch the screen.
#include <cstdio>

#include "platform/dos.h"

namespace {

void setMode(std::uint8_t mode)
{
    dos::REGS r;
    r.ax = mode;
    dos::int86(0x10, r, r);
}

void waitMicroseconds(std::uint32_t us)
{
    dos::REGS r;
    r.ax = 0x8600;
    r.cx = static_cast<std::uint16_t>(us >> 16);
    r.dx = static_cast<std::uint16_t>(us & 0xFFFF);
    dos::int86(0x15, r, r);
}

}  // namespace

int main()
{
    setMode(0x13);
    std::printf("Printed in mode 13h.\n");
    std::fflush(stdout);
    setMode(0x03);
    std::printf("Printed after mode 03h.\n");
    std::fprintf(stderr, "textprint: and this to standard error\n");
    waitMicroseconds(1'000'000);
    std::printf("The last line, left for the C library to flush at exit.");
    return 0;
}
