// The show in a page: the browser runs each program as a module of its own,
// so the PC that outlives a program passes from one module to the next as
// bytes. Every module keeps a PageShow in its memory; the page copies the
// ended module's into the next one before its main (kavdemoShowAddress,
// kavdemoShowSize) and says so (kavdemoJoinShow), and the next module goes
// on with it. The shell's module (the batch file) keeps the show between
// programs.
#pragma once

#include <type_traits>

#include "platform/host_run.h"
#include "platform/machine_state.h"

namespace platform {

struct PageShow {
    MachineState machine;
    ScriptProgress script;
    double realStartMs = 0;  // the page's clock (performance.now()) at the show's start, moved on by pauses
};
static_assert(std::is_trivially_copyable_v<PageShow>, "the show passes between modules as bytes");

// This module's show.
PageShow& pageShow();

}  // namespace platform
