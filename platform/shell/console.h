// The shell's console on the shared machine, as COMMAND.COM's: text through
// DOS's console onto the screen in whatever mode it is in (and on standard
// output, where the show is also followed), clearing the screen, waiting for
// a key, and the data folder's files.
#pragma once

#include <string_view>

#include "platform/batch.h"

namespace kavdemo {

void consoleText(std::string_view text);
// The prompt on a line of its own, on the screen only (a terminal that
// follows the show has a prompt of its own), over the picture when a program
// left the graphics mode.
void showPrompt(std::string_view prompt);

// A computer whose console and files are this one's; which programs it has
// and how it starts them is its own.
class ConsoleComputer : public Computer {
public:
    std::optional<std::string> readFile(const std::string& name) const final;
    void print(std::string_view text) final;
    // CLS: the text screen cleared; in the graphics mode the picture cleared
    // to colour 0, the mode and palette kept.
    void clear() final;
    // One keystroke through the BIOS, an extended key's second byte with it;
    // type-ahead answers at once.
    void waitForKey() final;
    // The machine's safe point: the host's turn, and a stop asked for ends
    // the shell there (the platform's shutdown runs).
    std::optional<int> betweenLines() final;
};

}  // namespace kavdemo
