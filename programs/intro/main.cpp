// intro: walk among the wanderers, talk with Space, and walk out to end.
#include "intro.h"

int main()
{
    initialize();
    while (insidePlayArea()) {
        handleTalk();
        handleMovement();
    }
    closeSystem();
    return 0;
}
