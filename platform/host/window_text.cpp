#include "window_text.h"

#include <cstdio>

namespace platform {

TTF_Font* openWindowFont(const char* path, const char* forWhat)
{
    if (TTF_Init() != 0) return nullptr;
    // Closed on exec: a run that starts again on a state (window_timeline) opens its own.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromFile(path, "rbe"), 1, 16);
    if (!font) {
        std::fprintf(stderr, "window: no font for %s (%s)\n", forWhat, path);
        TTF_Quit();
    }
    return font;
}

void closeWindowFont(TTF_Font* font)
{
    if (!font) return;
    TTF_CloseFont(font);
    TTF_Quit();
}

TextTexture renderWindowText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int size,
                             SDL_Color colour, int wrapWidth)
{
    if (TTF_SetFontSize(font, size) != 0) return {};
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface = wrapWidth > 0
                               ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, static_cast<Uint32>(wrapWidth))
                               : TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!surface) return {};
    TextTexture rendered{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    return rendered;
}

void dropWindowText(TextTexture& text)
{
    if (text.texture) SDL_DestroyTexture(text.texture);
    text = {};
}

}  // namespace platform
