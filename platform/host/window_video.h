// The window on the desktop and the picture in it: the renderer SDL draws
// with, the screen's texture scaled through the chosen filter into its
// rectangle, the captions and the host's message over it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine_state.h"
#include "platform/settings.h"

namespace platform {

// Opens the window titled `title` at its first size; returns why not (empty when open).
std::string openVideo(const Settings& settings, const std::string& title);
void closeVideo();
// `frame` into the window, unless the same frame is already shown in the same
// place and nothing asked for the window to be drawn again.
void presentVideo(const DisplayFrame& frame);
// The window is drawn again at the next present: the window system asked for
// it, or a message came or went.
void redrawVideo();
bool videoNeedsRedraw();
void setVideoTitle(const std::string& title);
void toggleFullscreen();
// While running, as the host keys change them: each returns the message to show.
std::string nextFilter();  // nearest, sharp, smooth, round again
std::string nextAspect();  // 4:3 and square pixels
std::string nextScale();   // the window one multiple larger, back to 1 after the largest that fits
std::string toggleCrt();   // the CRT look's scanlines on and off
// The desktop's refresh period, 60 Hz when it is not known.
std::uint64_t videoRefreshNs();
// SDL's video driver when it is one that shows nothing (offscreen, dummy:
// SDL falls back to them when no display can be reached), else empty.
std::string hiddenVideoDriver();

}  // namespace platform
