// The runner's console on the shared machine, as COMMAND.COM's: text on the
// machine's text screen (and on standard output, where the show is also
// followed), clearing the screen, and waiting for a key.
#pragma once

#include <string_view>

#include "platform/batch.h"

namespace kavdemo {

void consoleText(std::string_view text);
void consoleLine(std::string_view text);  // the text, then a new line
// The prompt on a line of its own, on the text screen only (a terminal that
// follows the show has a prompt of its own); from the graphics mode, on a
// text screen set anew.
void showPrompt(std::string_view prompt);
// CLS: the text screen cleared; in the graphics mode the picture cleared to
// colour 0, the mode and palette kept.
void clearScreen();
// One keystroke through the BIOS, an extended key's second byte with it;
// type-ahead answers at once.
void waitForKey();

// A computer whose echo, cls and pause are this console's; how it starts
// programs is its own.
class ConsoleComputer : public Computer {
public:
    void print(std::string_view line) final;
    void clear() final;
    void pause() final;
};

}  // namespace kavdemo
