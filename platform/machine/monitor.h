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
// The end of the next frame whose cursor or blinking characters are lit
// otherwise than the last frame's begun (UINT64_MAX when no text is shown).
std::uint64_t monitorNextBlinkNs(const MonitorState& monitor, const VgaState& vga);

// What the glass was last painted from, so that a row is painted again only
// when what the monitor keeps of it, or the DAC it was seen through, changed;
// each DAC slot's colours as one table of 8-bit red, green, blue.
struct GlassPainting {
    bool painted = false;   // `picture` holds every row of `kept`
    bool text = false;      // the picture's size: 640x400 for text, else 320x200
    MonitorState kept;      // rows, flags and DACs as painted (frame, row unused)
    std::array<bool, kFrameHeight> stale{};  // its slot's colours changed since
    std::array<bool, MonitorState::kDacSlots> tableMade{};
    std::array<std::array<std::array<std::uint8_t, 3>, 256>, MonitorState::kDacSlots> colours{};
};

// The glass as a picture, painting into `picture` the rows that changed
// since `painting` was made; true when any did.
bool monitorPicture(const MonitorState& monitor, GlassPainting& painting, DisplayFrame& picture);
// Video memory through the DAC as they are now, as a whole picture (black
// while the display is blank).
void videoPicture(const VgaState& vga, DisplayFrame& picture);

}  // namespace platform
