// The check every program makes on its data files in initialize, before it
// touches the display or the keyboard: a missing or short file ends the
// program with a message naming the file, rather than with a picture made
// of whatever the read left behind.
#pragma once

#include <cstdint>

// Returns when `name` exists and holds at least bytesNeeded bytes; else
// prints "<name>: missing (the program needs <n> bytes)" or "<name>: <m>
// bytes, the program needs <n>" on standard error and exits with status 1.
void requireFile(const char* name, std::uint32_t bytesNeeded);
