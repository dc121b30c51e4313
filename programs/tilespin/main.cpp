#include "rotview/steering_main.h"

int main() { steeringMain(); }
