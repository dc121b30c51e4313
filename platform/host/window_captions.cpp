#include "window_captions.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "window_text.h"

namespace platform {

namespace {

// DejaVu Sans, from Debian's fonts-dejavu-core, as subtitles are set.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr SDL_Color kCaptionColour{255, 255, 160, 255};

struct Captions {
    TTF_Font* font = nullptr;
    std::string text;
    TextTexture rendered;             // the text at fontSize for an output outputW wide
    int fontSize = 0, outputW = 0;
};

Captions& captions()
{
    static auto* c = new Captions;
    return *c;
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
    if (c.rendered.texture && size == c.fontSize && outputW == c.outputW) return;
    dropWindowText(c.rendered);
    c.fontSize = size;
    c.outputW = outputW;
    if (TTF_SetFontSize(c.font, size) != 0) return;
    const int wrap = std::max(1, std::min(outputW * 9 / 10, widestLine(c.font, c.text)));
    c.rendered = renderWindowText(renderer, c.font, c.text, size, kCaptionColour, wrap);
}

}  // namespace

void captionsOpen() { captions().font = openWindowFont(kFontPath, "the captions"); }

void captionsClose()
{
    dropWindowText(captions().rendered);
    closeWindowFont(captions().font);
    captions() = Captions{};
}

bool setWindowCaptions(const std::string& text)
{
    if (text == captions().text) return false;
    dropWindowText(captions().rendered);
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
    if (!c.rendered.texture) return;
    const int margin = c.fontSize / 3;
    const SDL_Rect where{(w - c.rendered.w) / 2, h - c.rendered.h - 2 * margin, c.rendered.w, c.rendered.h};
    const SDL_Rect box{where.x - margin, where.y - margin, where.w + 2 * margin, where.h + 2 * margin};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 192);
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderCopy(renderer, c.rendered.texture, nullptr, &where);
}

}  // namespace platform
