#include "kavdemo/console.h"

#include <cstdio>

#include "platform/dos.h"
#include "platform/machine.h"

namespace kavdemo {

void consoleText(std::string_view text)
{
    platform::consoleWrite(text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void consoleLine(std::string_view text)
{
    consoleText(text);
    consoleText("\n");
}

void showPrompt(std::string_view prompt)
{
    platform::consoleWrite("\n");
    platform::consoleWrite(prompt);
}

void clearScreen()
{
    dos::REGS regs;
    regs.ax = 0x0F00;  // the current mode
    dos::int86(0x10, regs, regs);
    if ((regs.ax & 0xFF) == 0x13) {
        dos::farmemset(dos::videoMemory().first(320 * 200), 0);
    } else {
        regs.ax = 0x0003;  // text mode set again: the screen cleared, the cursor home
        dos::int86(0x10, regs, regs);
    }
}

void waitForKey()
{
    if (dos::getch() == 0) dos::getch();
}

}  // namespace kavdemo
