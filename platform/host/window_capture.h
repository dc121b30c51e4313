// The window's captures, each into a file of its own folder named after the
// program ("PROGRAM-NNNN.EXT", the first number free): F12's screenshot of
// the frame shown, and Ctrl+F7's recording turned on or off.
#pragma once

#include <string>

#include "platform/machine_state.h"

namespace platform {

// The first free "PROGRAM-NNNN.EXT" in `dir`, as an absolute path; empty when all are taken.
std::string freshCapturePath(const std::string& dir, const std::string& programName, const char* extension);

// The screenshot of `frame` into `dir`; the line to tell the user.
std::string saveScreenshot(const DisplayFrame& frame, const std::string& dir, const std::string& programName);
// A recording starts in `dir`, or the one going is saved; the line to tell
// the user (empty when every name is taken).
std::string toggleRecording(const std::string& dir, const std::string& programName);

}  // namespace platform
