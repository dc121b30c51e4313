// The window's first size, in multiples of 320x240: the one asked for, or by
// default the largest that fits the desktop up to 3, and never one larger
// than the desktop's usable area (a window that overflows the screen hides
// its own title bar).
#pragma once

#include <optional>

namespace platform {

// Room left for the window's frame and title bar below the usable area's height.
inline constexpr int kWindowFrameAllowance = 40;

struct WindowScale {
    int scale;
    bool clamped;  // the scale asked for did not fit
};

// usableWidth/usableHeight: the desktop's area for windows, 0 when unknown.
WindowScale windowScale(std::optional<int> requested, int usableWidth, int usableHeight);

}  // namespace platform
