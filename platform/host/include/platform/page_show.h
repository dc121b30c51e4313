// The show in a page: the browser runs each program as a module of its own,
// so the PC that outlives a program passes from one module to the next as
// bytes. Every module keeps a PageShow in its memory; the page copies the
// ended module's into the next one before its main (kavdemoShowAddress,
// kavdemoShowSize), and the next module goes on with it (kavdemoJoinShow).
// The runner's module (the batch file) keeps the show between programs.
#pragma once

#include <string>

#include "platform/machine_state.h"
#include "platform/settings.h"
#include "platform/shared_machine.h"

namespace platform {

struct PageShow {
    MachineState machine;
    ScriptProgress script;
    double realStartMs = 0;  // the page's clock (performance.now()) at the show's start, moved on by pauses
};
static_assert(std::is_trivially_copyable_v<PageShow>, "the show passes between modules as bytes");

// This module's show.
PageShow& pageShow();

// ---- The runner ------------------------------------------------------------
// A new show, booted in text mode, with the page's host on it as a program
// would have it (the canvas or headless, DEMO_TIMEOUT, the script and the
// snapshots in show time).
void startPageShow(const Settings& settings);
// Hands the show to the program NAME's module, waits for its end and runs
// the machine again. Returns the program's exit status.
int runPageProgram(const std::string& name);

}  // namespace platform
