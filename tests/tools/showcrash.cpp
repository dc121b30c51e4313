// showcrash: a program of a show test that dies by a signal with its
// keyboard driver installed (the keyboard in scan-code set 3).
#include <csignal>

#include "demobase/keyboard.h"

int main()
{
    setNewKBDInt();
    std::raise(SIGKILL);
    return 0;
}
