#include <cstdio>

#include "brawl.h"
#include "platform/dos.h"
#include "talks.h"

double battleSeconds(long start, long end) { return static_cast<double>(end - start) / dos::kClocksPerSecond; }

void brawlMain()
{
    initialize();
    const long start = dos::clock();
    std::int16_t i = 1;
    std::int16_t tk = 0;
    while (tk < kTalkLines) battleTurn(i, tk);
    closingSequence();
    const long end = dos::clock();
    closeSystem();
    std::printf(kTimingLine, battleSeconds(start, end));
}
