// showleave: a program of a show test that installs its keyboard driver
// (the keyboard in scan-code set 3) and ends normally without taking it out,
// as brawl's exit on a damaged data file does.
#include "demobase/keyboard.h"

int main()
{
    setNewKBDInt();
    return 1;
}
