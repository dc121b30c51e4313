// Sprite artwork as pictures of palette indices with transparent pixels,
// drawn as rows of characters and put together from parts.
#pragma once

#include <initializer_list>
#include <string_view>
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

// Rows of characters, top to bottom, one ink each (the key is in
// sprite_picture.cpp; '.' is transparent). Short rows end in transparent
// pixels; a character outside the key throws.
Picture drawing(std::initializer_list<std::string_view> rows);

// A left-right symmetric drawing given by its left half.
Picture symmetricDrawing(std::initializer_list<std::string_view> leftHalf);

// The opaque pixels of `part` over `base`, with the part's top-left at (x, y);
// whatever falls outside `base` is cut off.
void stamp(Picture& base, const Picture& part, int x, int y);

// The picture seen in a mirror: facing right becomes facing left.
Picture mirrored(const Picture& picture);

// A part placed relative to the top-left corner of a figure's body.
struct Placed {
    const Picture& part;
    int x;
    int y;
};

// The body with its parts drawn over it, cut to what is drawn. Parts may
// reach out to the left and above, never past the body's right or bottom
// edge: the body's bottom-right corner is where brawl anchors a figure, so
// it stays the picture's bottom-right corner in every frame.
Picture pose(const Picture& body, std::initializer_list<Placed> parts);

}  // namespace datagen
