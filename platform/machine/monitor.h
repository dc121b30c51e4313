// The monitor on the VGA's output: its beam takes row after row of the
// picture from video memory through the DAC.
#pragma once

#include <cstdint>

#include "platform/machine_state.h"

namespace platform {

// Takes every row the beam has reached by `nowNs`, from video memory and the
// DAC as they are now. True when a frame's last row was among them.
bool monitorScan(MonitorState& monitor, const VgaState& vga, std::uint64_t nowNs);
std::uint64_t monitorNextRowNs(const MonitorState& monitor);
// When the beam next starts a frame at its top row.
std::uint64_t monitorNextFrameNs(const MonitorState& monitor);

// The glass as a picture.
void monitorPicture(const MonitorState& monitor, DisplayFrame& picture);
// Video memory through the DAC as they are now, as a whole picture (black
// while the display is blank).
void videoPicture(const VgaState& vga, DisplayFrame& picture);

}  // namespace platform
