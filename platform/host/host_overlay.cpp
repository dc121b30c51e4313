#include "platform/host_overlay.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "platform/printable.h"

namespace platform {

namespace {

// DejaVu Sans Bold, from Debian's fonts-dejavu-core.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Overlay {
    TTF_Font* font = nullptr;
    SDL_Texture* text = nullptr;  // the message, rendered once
    int textW = 0;
    int textH = 0;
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

void dropTexture()
{
    if (overlay().text) SDL_DestroyTexture(overlay().text);
    overlay().text = nullptr;
}

// The font at a size that suits the window's output (about a thirtieth of its height).
void renderText(SDL_Renderer* renderer, int outputHeight)
{
    Overlay& o = overlay();
    const int size = std::max(12, outputHeight / 30);
    if (o.text && size == o.fontSize) return;
    dropTexture();
    o.fontSize = size;
    if (TTF_SetFontSize(o.font, size) != 0) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(o.font, o.message.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return;
    o.text = SDL_CreateTextureFromSurface(renderer, surface);
    o.textW = surface->w;
    o.textH = surface->h;
    SDL_FreeSurface(surface);
}

}  // namespace

void overlayOpen()
{
    if (TTF_Init() != 0) return;
    overlay().font = TTF_OpenFont(kFontPath, 16);
    if (!overlay().font) {
        std::fprintf(stderr, "window: no font for on-screen messages (%s)\n", kFontPath);
        TTF_Quit();
    }
}

void overlayClose()
{
    dropTexture();
    if (overlay().font) {
        TTF_CloseFont(overlay().font);
        TTF_Quit();
    }
    overlay() = Overlay{};
}

void overlayShow(const std::string& text, std::uint64_t realNs, bool lasting)
{
    // The text may name a path from outside (a screenshot's, a recording's).
    overlay().message = printable(text);
    std::fprintf(stderr, "%s\n", overlay().message.c_str());
    dropTexture();
    overlay().untilNs = lasting ? 0 : realNs + kOverlayShowNs;
    overlay().shown = true;
}

void overlayClear()
{
    dropTexture();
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
    if (!o.text) return;
    const int margin = o.fontSize / 2;
    const SDL_Rect box{margin, margin, o.textW + 2 * margin, o.textH + margin};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 176);
    SDL_RenderFillRect(renderer, &box);
    const SDL_Rect where{2 * margin, margin + margin / 2, o.textW, o.textH};
    SDL_RenderCopy(renderer, o.text, nullptr, &where);
}

}  // namespace platform
