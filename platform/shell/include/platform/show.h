// The show: kavdemo, the PC's command interpreter, plays a batch file of the
// programs on one machine that outlives each of them, as COMMAND.COM kept
// the PC between the programs it started. Natively each program is a child
// process that maps the shell's machine (shared_machine.h tells the design);
// in the page each is a module of its own, the machine passed from one to
// the next as bytes (page_show.h). The hosts (the window, headless, the
// page) meet the show here alone.
#pragma once

#include <filesystem>
#include <string>

#include "platform/settings.h"

namespace platform {

// ---- A program --------------------------------------------------------------
// A program the shell started goes on with the shell's machine, on the host
// the show gives it: true when it was started in a show and has joined it,
// false when it runs on its own. Exits with a message when the show it was
// told of cannot be reached.
bool joinShow(const Settings& settings, const std::string& programName);

// ---- The shell --------------------------------------------------------------
// Where the programs run, and the suite's batch file lies: the data folder
// beside the binaries' folder as the build lays them out (in the page, the
// module's own files).
std::filesystem::path showDataFolder();
bool showHasProgram(const std::string& name);
// A new machine for the show, booted in text mode, with the shell's host on
// it as a program would have it (the window or headless, DEMO_TIMEOUT, the
// key script and snapshots in show time). stopHost ends it as a program's:
// DEMO_SNAPSHOT taken, and a window left on a text screen holds until a key
// or its close. Exits with a message when a setting cannot be honoured.
void startShow(const Settings& settings);
// Runs the program NAME on the show's machine to its end, the shell's window
// showing its frames under its name and passing it the keys, then runs the
// machine again. Returns its exit status (a program killed by a signal: 128
// plus the signal's number, told on standard error). Where it left the
// keyboard other than DOS expects it, the keyboard is reset, and that is told.
int runShowProgram(const std::string& name);

}  // namespace platform
