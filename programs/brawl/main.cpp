#include "brawl.h"
#include "platform/dos.h"

int main()
{
    brawlMain();
    return 0;
}
