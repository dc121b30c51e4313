// Sprite files, decoded by the programs' own decoder.
#include <stdexcept>
#include <string>
#include <vector>

#include "data_access.h"
#include "datagen/file_writer.h"
#include "datagen/indexed_png.h"
#include "datagen/sprite_codec.h"
#include "demobase/sprites.h"
#include "demobase/video.h"
#include "formats.h"
#include "platform/dos.h"

namespace datapng {

namespace {

constexpr std::uint8_t kClearEntry = 255;

// n of "ccspr<n>.kav": the loader finds a sprite by its number.
int spriteNumber(const Path& sprite)
{
    const std::string stem = sprite.stem().string();
    const std::string prefix = "ccspr";
    if (stem.rfind(prefix, 0) != 0 || stem.size() == prefix.size() ||
        stem.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
        throw std::runtime_error(sprite.string() + ": a sprite file is named ccspr<n>.kav");
    return std::stoi(stem.substr(prefix.size()));
}

// The sprite drawn by putCSprite over a background of `paper`, at the top left.
std::vector<std::uint8_t> drawnOver(const SPRTYPE& sprite, std::uint8_t paper)
{
    std::vector<std::uint8_t> area(static_cast<std::size_t>(kScreenWidth) * static_cast<std::size_t>(sprite.sy), paper);
    screen = area;
    putCSprite(0, 0, sprite.img, sprite.sx, sprite.sy);
    screen = {};
    return area;
}

}  // namespace

void exportSprite(const Path& sprite, const Path& png, const Path& pal)
{
    const int n = spriteNumber(sprite);
    const datagen::Palette8 palette = readPalette(pal);
    const InFileDirectory in(sprite);
    SPRTYPE loaded{};
    const std::string error = loadSprite(n, loaded);
    if (!error.empty()) throw std::runtime_error(error);
    // A pixel the sprite leaves transparent shows the background: where the
    // drawings over two backgrounds differ, the sprite is clear.
    const std::vector<std::uint8_t> over0 = drawnOver(loaded, 0);
    const std::vector<std::uint8_t> over1 = drawnOver(loaded, 1);
    datagen::IndexedImage image(loaded.sx, loaded.sy);
    for (int y = 0; y < loaded.sy; ++y)
        for (int x = 0; x < loaded.sx; ++x) {
            const auto at = static_cast<std::size_t>(y * kScreenWidth + x);
            image.at(x, y) = over0[at] == over1[at] ? over0[at] : kClearEntry;
        }
    releaseSprites(std::span(&loaded, 1));
    datagen::writeIndexedPng(png, image, palette, kClearEntry);
}

void importSprite(const Path& png, const Path& sprite)
{
    const datagen::IndexedPng picture = datagen::readIndexedPng(png);
    const std::uint8_t clear = picture.clear.value_or(kClearEntry);
    datagen::Picture drawn(picture.image.width, picture.image.height);
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            if (picture.image.at(x, y) != clear) drawn.set(x, y, picture.image.at(x, y));
    try {
        datagen::writeDataFile(sprite, datagen::spriteFile(drawn));
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(png.string() + ": " + e.what());
    }
}

}  // namespace datapng
