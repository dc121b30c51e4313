// The captions in the window: the English of the lines on the PC's screen,
// drawn by the window under the picture (at the foot of the window's output,
// over the picture when it fills the window), never into the PC's video
// memory, the screenshots or the snapshots.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

void captionsOpen();
void captionsClose();
// The text shown from now on, one caption a line; empty shows none. True
// when it changed, so the window is drawn again.
bool setWindowCaptions(const std::string& text);
void captionsDraw(SDL_Renderer* renderer);

}  // namespace platform
