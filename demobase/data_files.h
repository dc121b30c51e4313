// The check every program makes on its data files in initialize, before it
// touches the display: a missing or short file ends the program with a
// message naming the file, rather than with a picture made of whatever the
// read left behind.
#pragma once

#include <cstdint>
#include <span>

// The exit status of every start-up check: these, the map's tile numbers
// (tiles.h) and the sprites (sprites.h). 1, unless a program whose statuses
// mean something to whoever started it sets another before its checks run.
extern int startupFailureStatus;

// Ends the program after a failed start-up check, with startupFailureStatus:
// a keyboard driver the program installed before its checks is taken out
// first, so the keyboard is left as the program found it.
[[noreturn]] void failStartup();

// Returns when `name` is a regular file holding at least bytesNeeded bytes;
// else prints "<name>: missing (the program needs <n> bytes)", with where to
// run the programs (their data is in the current folder), "<name>: not a
// regular file (...)", "<name>: cannot be opened for reading" or "<name>:
// <m> bytes, the program needs <n>" on standard error and exits with
// startupFailureStatus.
void requireFile(const char* name, std::uint32_t bytesNeeded);

// A block from the far heap for one of the program's buffers; when there is
// not enough memory, prints "<program>: not enough memory for the <n>-byte
// <what>" on standard error and exits with startupFailureStatus.
std::span<std::uint8_t> requireMemory(const char* program, std::uint32_t bytes, const char* what);

// That message and exit, for a block some other routine failed to get.
[[noreturn]] void notEnoughMemory(const char* program, std::uint32_t bytes, const char* what);
