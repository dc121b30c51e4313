// Conventional memory as DOS keeps it: every block a program allocates is
// held in the machine's state with its size and its owner, so a block still
// held when its program ends, however it ends, goes back to the free memory
// when the next program starts on the machine (or the shell takes it back).
#pragma once

#include <cstdint>

#include "platform/machine_state.h"

namespace platform {

// A block of `bytes` for the running program, known by `tag` from now on;
// false when there is not that much free memory or no room for another block.
bool takeMemoryBlock(MemoryState& memory, std::uint64_t tag, std::uint32_t bytes);
// The block known by `tag` back to the free memory; false when no block has
// that tag (it was never allocated, or freed already, at its program's end too).
bool returnMemoryBlock(MemoryState& memory, std::uint64_t tag);
// The running program has ended: every block it still holds is freed, and
// what allocates from now on is the next program.
void endProgramMemory(MemoryState& memory);

}  // namespace platform
