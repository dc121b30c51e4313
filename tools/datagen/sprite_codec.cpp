#include "datagen/sprite_codec.h"

#include <stdexcept>
#include <string>

#include "demobase/sprites.h"

namespace datagen {

namespace {

// A run's length is one byte, so no run is longer than the widest sprite.
static_assert(kSpriteMaxWidth == 255);

void putWord(std::vector<std::uint8_t>& out, int value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> encodeSprite(const Picture& picture)
{
    if (picture.width < 1 || picture.width > kSpriteMaxWidth || picture.height < 1)
        throw std::invalid_argument("sprite of " + std::to_string(picture.width) + "x" +
                                    std::to_string(picture.height) + " cannot be coded");
    std::vector<std::uint8_t> out;
    for (int y = 0; y < picture.height; ++y) {
        int x = 0;
        while (x < picture.width) {
            const bool clear = picture.at(x, y) == kClear;
            int end = x;
            while (end < picture.width && (picture.at(end, y) == kClear) == clear && end - x < kSpriteMaxWidth)
                ++end;
            const int length = end - x;
            if (clear) {
                out.push_back(0);
                out.push_back(static_cast<std::uint8_t>(length));
            } else {
                out.push_back(static_cast<std::uint8_t>(length));
                for (int i = x; i < end; ++i)
                    out.push_back(static_cast<std::uint8_t>(picture.at(i, y)));
            }
            x = end;
        }
    }
    if (out.size() > static_cast<std::size_t>(kSpriteMaxBytes))
        throw std::invalid_argument("sprite image of " + std::to_string(out.size()) + " bytes is too big");
    return out;
}

std::vector<std::uint8_t> spriteFile(const Picture& picture)
{
    const std::vector<std::uint8_t> image = encodeSprite(picture);
    std::vector<std::uint8_t> out;
    putWord(out, static_cast<int>(image.size()));
    putWord(out, picture.width);
    putWord(out, picture.height);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

}  // namespace datagen
