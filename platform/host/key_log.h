// DEMO_KEYLOG: the input a run takes, written as it takes it, as a key script
// (DEMO_KEYS' syntax) that replays the run exactly: the wall clock the machine
// booted with ("clock=SECONDS"), every key at the machine time the keyboard
// took it, to the nanosecond ("1234.000001:+a"), where a real-time host fell
// behind and moved the clock on ("T:skip=NS"), where the user switched the
// speed profile ("T:speed=NAME"), and the host's end of the run ("T:stop").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/speed.h"

namespace platform {

// Starts the log of this process's run, kept in memory and, when `path` is
// not empty, written to that file. `bootClock` is set when the machine was
// booted here: the file starts afresh with it; otherwise (a program of a
// show) the process adds to the log the show began. Exits with a message when
// the file cannot be written.
void startKeyLog(const std::string& path, std::optional<std::uint64_t> bootClock);
// This process's log so far.
const std::string& keyLogText();

// The file the log is being written to (empty: none). A file started while
// the run goes on begins with the log so far, so that it replays the run
// from its start; stopping closes it. Each returns what went wrong, if anything.
const std::string& keyLogFile();
std::string startKeyLogFile(const std::string& path);
std::string stopKeyLogFile();
// The file written afresh with this process's log so far: a checkpoint that
// goes on holds the file the run it came from wrote on.
void rewriteKeyLogFile();

// The real-time host fell behind and moves the clock on by `ns` now: logged
// as "T:skip=NS" when a log is being written.
void noteClockSkip(std::uint64_t ns);

// The machine goes on at the speed profile `speed` from now: logged as
// "T:speed=NAME".
void switchSpeed(SpeedName speed);

// A time of the key scripts: milliseconds, with as many decimals as the
// nanoseconds need ("1500", "1500.25", "1500.000001").
std::string scriptTime(std::uint64_t ns);

}  // namespace platform
