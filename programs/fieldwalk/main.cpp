#include "fieldwalk.h"

int main()
{
    initialize();
    for (;;) followKeys();
}
