// The window's geometry: its first size, in multiples of the screen's shape
// (the one asked for, or by default the largest that fits the desktop up to
// 3, and never one larger than the desktop's usable area: a window that
// overflows the screen hides its own title bar), and the rectangle the
// screen fills in it.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Room left for the window's frame and title bar below the usable area's height.
inline constexpr int kWindowFrameAllowance = 40;

// The shape of the screen's pixels: as a CRT shows the 320x200 screen, at 4:3
// (each pixel taller than wide), or square (320x200 at 8:5).
enum class Aspect : std::uint8_t { Crt, Square };

// The screen at scale 1: 320x240 at 4:3, 320x200 with square pixels.
inline constexpr int kScreenWidth = 320;
constexpr int screenHeight(Aspect aspect) { return aspect == Aspect::Crt ? 240 : 200; }

struct WindowScale {
    int scale;
    bool clamped;  // the scale asked for did not fit
};

// usableWidth/usableHeight: the desktop's area for windows, 0 when unknown.
WindowScale windowScale(std::optional<int> requested, int usableWidth, int usableHeight,
                        Aspect aspect = Aspect::Crt);

struct ScreenRect {
    int x, y, w, h;
    bool operator==(const ScreenRect&) const = default;
};

// Where the screen goes in an output of outputWidth x outputHeight: centred,
// as large as its aspect allows, or with `integerScale` the largest whole
// multiple of its scale-1 size that fits (at least one).
ScreenRect screenRect(int outputWidth, int outputHeight, Aspect aspect, bool integerScale);

}  // namespace platform
