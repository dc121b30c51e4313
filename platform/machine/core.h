// What the port decoder and the BIOS tell the machine core.
#pragma once

#include <cstdint>

namespace platform {

// A device's state changed outside the clock's events, so something may now
// be due earlier than the clock last worked out.
void eventsChanged();
// No device event or timed action is due before `ns`.
bool nothingDueBefore(std::uint64_t ns);
void notePortAccess(std::uint16_t port, std::uint8_t value, bool write);

}  // namespace platform
