// spinprobe: a program that never reaches a safe point once it has started:
// it prints that it spins, then computes for ever without touching the
// machine, so no machine time passes and no key or word of its host
// reaches it.
#include <cstdio>

#include "platform/dos.h"

int main()
{
    dos::REGS regs;
    regs.ax = 0x0F00;
    dos::int86(0x10, regs, regs);  // the platform is up
    std::printf("spinning\n");
    std::fflush(stdout);
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
}
