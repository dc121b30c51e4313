// The shell's host while a program runs natively (show_runner.cpp).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace platform {

// Hands the machine to a program: `start` starts it (its pid, or -1 when it
// could not be started) and the shell waits for its end, its window showing
// the program's frames under the program's name and sending it the keys, the
// show's recording taking its frames. The shell then runs the machine again.
// Returns the wait status, or -1.
int handMachineTo(const std::string& name, const std::function<pid_t()>& start);

}  // namespace platform
