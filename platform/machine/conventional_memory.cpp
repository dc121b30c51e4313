#include "platform/conventional_memory.h"

#include <algorithm>

namespace platform {

bool takeMemoryBlock(MemoryState& memory, std::uint64_t tag, std::uint32_t bytes)
{
    if (bytes == 0 || bytes > memory.freeMemory || memory.blockCount == memory.blocks.size()) return false;
    memory.blocks[memory.blockCount++] = {tag, bytes, memory.program};
    memory.freeMemory -= bytes;
    return true;
}

bool returnMemoryBlock(MemoryState& memory, std::uint64_t tag)
{
    const auto held = std::span(memory.blocks).first(memory.blockCount);
    const auto it = std::find_if(held.begin(), held.end(), [tag](const MemoryBlock& b) { return b.tag == tag; });
    if (it == held.end()) return false;
    memory.freeMemory += it->bytes;
    *it = held.back();
    --memory.blockCount;
    return true;
}

void endProgramMemory(MemoryState& memory)
{
    const auto held = std::span(memory.blocks).first(memory.blockCount);
    const auto kept = std::partition(held.begin(), held.end(),
                                     [&](const MemoryBlock& b) { return b.owner != memory.program; });
    for (auto it = kept; it != held.end(); ++it) memory.freeMemory += it->bytes;
    memory.blockCount = static_cast<std::uint32_t>(kept - held.begin());
    ++memory.program;
}

}  // namespace platform
