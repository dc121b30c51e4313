// Short messages the window host draws over the picture ("screenshot saved:
// ...", "paused"), in the window only: never in the PC's video memory, the
// screenshots or the snapshots. Each also goes to standard error.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace platform {

inline constexpr std::uint64_t kOverlayShowNs = 2'000'000'000;

// Loads the font; without it the messages go to standard error only.
void overlayOpen();
void overlayClose();

// Shows `text` from realNs for kOverlayShowNs, or until overlayClear when `lasting`.
void overlayShow(const std::string& text, std::uint64_t realNs, bool lasting = false);
void overlayClear();
// True once when a message's time has run out, so the window is drawn again without it.
bool overlayExpired(std::uint64_t realNs);
// Over the picture, in the top left corner of the window's output.
void overlayDraw(SDL_Renderer* renderer);

}  // namespace platform
