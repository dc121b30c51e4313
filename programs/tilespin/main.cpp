#include "rotview/steering_main.h"

int main()
{
    steeringMain();
    return 0;
}
