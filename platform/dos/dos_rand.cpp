// The run-time library's generator: a 32-bit linear congruential sequence
// whose upper bits give 15-bit values, the range the DOS compilers' rand had.
#include "platform/dos.h"

namespace dos {

namespace {

std::uint32_t next = 1;

}  // namespace

int rand()
{
    next = next * 1103515245u + 12345u;
    return static_cast<int>(next >> 16 & static_cast<std::uint32_t>(kRandMax));
}

void srand(unsigned seed) { next = seed; }

}  // namespace dos
