// The shell's host while a program runs natively (show_runner.cpp).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Hands the machine to a program: `start` starts it (its pid, or -1 when it
// could not be started) and the shell waits for its end, its window showing
// the program's frames under the program's name and sending it the keys, the
// show's recording taking its frames. The shell then runs the machine again.
// A stop while it runs (a signal to the shell, the time-out, the window
// closed) is the program's too: it is told, and killed should it not end
// within kProgramStopGrace.
struct ProgramEnd {
    int waitStatus = -1;           // as waitpid gave it, or -1 when it could not be started
    std::optional<int> stoppedBy;  // the stop's status (130, 143, 124), when the show was stopped
    bool killed = false;           // it did not end by itself within the grace
};
inline constexpr auto kProgramStopGrace = std::chrono::milliseconds(500);
ProgramEnd handMachineTo(const std::string& name, const std::function<pid_t()>& start);

}  // namespace platform
