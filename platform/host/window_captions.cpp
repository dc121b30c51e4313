#include "window_captions.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

// DejaVu Sans, from Debian's fonts-dejavu-core, as subtitles are set.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Captions {
    TTF_Font* font = nullptr;
    std::string text;
    SDL_Texture* rendered = nullptr;  // the text at fontSize and wrapWidth
    int renderedW = 0, renderedH = 0;
    int fontSize = 0, wrapWidth = 0;  // and the output's width it was made for
};

Captions& captions()
{
    static auto* c = new Captions;
    return *c;
}

void dropRendered()
{
    if (captions().rendered) SDL_DestroyTexture(captions().rendered);
    captions().rendered = nullptr;
}

// The width of the text's widest line at the font's size.
int widestLine(TTF_Font* font, const std::string& text)
{
    int widest = 0;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, text.substr(at, end - at).c_str(), &w, &h) == 0) widest = std::max(widest, w);
        at = end + 1;
    }
    return widest;
}

// About a twentieth of the output's height, as wide as its widest line,
// wrapped at nine tenths of the output's width.
void render(SDL_Renderer* renderer, int outputW, int outputH)
{
    Captions& c = captions();
    const int size = std::max(12, outputH / 20);
    if (c.rendered && size == c.fontSize && outputW == c.wrapWidth) return;
    dropRendered();
    c.fontSize = size;
    c.wrapWidth = outputW;
    if (TTF_SetFontSize(c.font, size) != 0) return;
    const int wrap = std::max(1, std::min(outputW * 9 / 10, widestLine(c.font, c.text)));
    TTF_SetFontWrappedAlign(c.font, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(c.font, c.text.c_str(), SDL_Color{255, 255, 160, 255}, static_cast<Uint32>(wrap));
    if (!surface) return;
    c.rendered = SDL_CreateTextureFromSurface(renderer, surface);
    c.renderedW = surface->w;
    c.renderedH = surface->h;
    SDL_FreeSurface(surface);
}

}  // namespace

void captionsOpen()
{
    if (TTF_Init() != 0) return;
    captions().font = TTF_OpenFont(kFontPath, 16);
    if (!captions().font) {
        std::fprintf(stderr, "window: no font for the captions (%s)\n", kFontPath);
        TTF_Quit();
    }
}

void captionsClose()
{
    dropRendered();
    if (captions().font) {
        TTF_CloseFont(captions().font);
        TTF_Quit();
    }
    captions() = Captions{};
}

bool setWindowCaptions(const std::string& text)
{
    if (text == captions().text) return false;
    dropRendered();
    captions().text = text;
    return true;
}

void captionsDraw(SDL_Renderer* renderer)
{
    Captions& c = captions();
    if (c.text.empty() || !c.font) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    render(renderer, w, h);
    if (!c.rendered) return;
    const int margin = c.fontSize / 3;
    const SDL_Rect where{(w - c.renderedW) / 2, h - c.renderedH - 2 * margin, c.renderedW, c.renderedH};
    const SDL_Rect box{where.x - margin, where.y - margin, where.w + 2 * margin, where.h + 2 * margin};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 192);
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderCopy(renderer, c.rendered, nullptr, &where);
}

}  // namespace platform
