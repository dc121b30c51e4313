// A sprite as a picture of palette indices with transparent pixels.
#pragma once

#include <vector>

namespace datagen {

inline constexpr int kClear = -1;  // a transparent pixel

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<int> pixels;  // row by row, palette index or kClear

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), kClear) {}
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void set(int x, int y, int ink) { pixels[static_cast<std::size_t>(y * width + x)] = ink; }
};

}  // namespace datagen
