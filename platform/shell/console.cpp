#include "console.h"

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
    // A program left the graphics mode.
    if (dos::biosVideoMode() != dos::kTextMode) dos::biosSetVideoMode(dos::kTextMode);
    platform::consoleWrite("\n");
    platform::consoleWrite(prompt);
}

void clearScreen()
{
    if (dos::biosVideoMode() == dos::kGraphicsMode) dos::farmemset(dos::videoMemory().first(320 * 200), 0);
    else dos::biosSetVideoMode(dos::kTextMode);  // the text screen cleared, the cursor home
}

void waitForKey()
{
    if (dos::getch() == 0) dos::getch();
}

void ConsoleComputer::print(std::string_view line)
{
    consoleLine(line);
}

void ConsoleComputer::clear()
{
    clearScreen();
}

void ConsoleComputer::pause()
{
    consoleText("Press any key to continue . . .");
    waitForKey();
    consoleLine("");
}

}  // namespace kavdemo
