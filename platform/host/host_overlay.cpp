#include "platform/host_overlay.h"

#include <unistd.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "platform/printable.h"
#include "window_text.h"

namespace platform {

namespace {

// DejaVu Sans Bold, from Debian's fonts-dejavu-core.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Overlay {
    TTF_Font* font = nullptr;
    TextTexture text;  // the message, rendered once
    int fontSize = 0;
    std::string message;
    std::uint64_t untilNs = 0;  // 0: until cleared
    bool shown = false;
};

Overlay& overlay()
{
    static auto* o = new Overlay;
    return *o;
}

// The font at a size that suits the window's output (about a thirtieth of its height).
void renderText(SDL_Renderer* renderer, int outputHeight)
{
    Overlay& o = overlay();
    const int size = std::max(12, outputHeight / 30);
    if (o.text.texture && size == o.fontSize) return;
    dropWindowText(o.text);
    o.fontSize = size;
    o.text = renderWindowText(renderer, o.font, o.message, size, SDL_Color{255, 255, 255, 255});
}

}  // namespace

void overlayOpen() { overlay().font = openWindowFont(kFontPath, "on-screen messages"); }

void overlayClose()
{
    dropWindowText(overlay().text);
    closeWindowFont(overlay().font);
    overlay() = Overlay{};
}

void overlayShow(const std::string& text, std::uint64_t realNs, bool lasting)
{
    // The text may name a path from outside (a screenshot's, a recording's).
    const std::string shown = printable(text);
    // To the terminal's descriptor itself: the host's own word is no output
    // of the program's, for DOS's console to draw on the PC's screen.
    std::fflush(stderr);
    dprintf(STDERR_FILENO, "%s\n", shown.c_str());
    dropWindowText(overlay().text);
    overlay().message = shown;
    overlay().untilNs = lasting ? 0 : realNs + kOverlayShowNs;
    overlay().shown = true;
}

void overlayClear()
{
    dropWindowText(overlay().text);
    overlay().shown = false;
}

bool overlayExpired(std::uint64_t realNs)
{
    Overlay& o = overlay();
    if (!o.shown || o.untilNs == 0 || realNs < o.untilNs) return false;
    overlayClear();
    return true;
}

void overlayDraw(SDL_Renderer* renderer)
{
    Overlay& o = overlay();
    if (!o.shown || !o.font) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    renderText(renderer, h);
    if (!o.text.texture) return;
    const int margin = o.fontSize / 2;
    const SDL_Rect box{margin, margin, o.text.w + 2 * margin, o.text.h + margin};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 176);
    SDL_RenderFillRect(renderer, &box);
    const SDL_Rect where{2 * margin, margin + margin / 2, o.text.w, o.text.h};
    SDL_RenderCopy(renderer, o.text.texture, nullptr, &where);
}

}  // namespace platform
