// The window's own text (its messages, the captions): a TrueType font from
// Debian's fonts-dejavu-core, and a string made into a texture with it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace platform {

// The font, or null with a message naming `forWhat` when it cannot be had.
TTF_Font* openWindowFont(const char* path, const char* forWhat);
void closeWindowFont(TTF_Font* font);

// A string drawn once, to be copied into the window as often as it shows.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};
// `text` at `size` points in `colour`; with `wrapWidth` > 0 its lines break
// there and are centred. An empty texture when it cannot be made.
TextTexture renderWindowText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int size,
                             SDL_Color colour, int wrapWidth = 0);
void dropWindowText(TextTexture& text);

}  // namespace platform
