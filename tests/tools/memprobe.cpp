// memprobe: a program of a show test that takes every 16 KB block of memory
// it can have and ends without giving one back, leaving them to DOS. It
// counts its runs in the first byte of video memory, which the machine keeps
// from one program to the next: on its first run and its 100th it prints how
// much it had, and the 100th ends with status 1 (status 0 before).
#include <cstdio>

#include "platform/dos.h"

int main()
{
    std::uint32_t had = 0;
    for (;;) {
        const auto block = dos::farmalloc(16 * 1024);
        if (block.empty()) break;
        had += static_cast<std::uint32_t>(block.size());
    }
    const int run = ++dos::videoMemory()[0];
    if (run == 1 || run == 100) std::printf("run %d had %u bytes\n", run, static_cast<unsigned>(had));
    return run == 100 ? 1 : 0;
}
