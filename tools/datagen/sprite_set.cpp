#include "datagen/sprite_set.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "datagen/art_sources.h"
#include "datagen/indexed_png.h"
#include "datagen/palette_entries.h"
#include "datagen/source_file.h"
#include "demobase/sprites.h"

namespace datagen {

namespace {

std::invalid_argument ruleBroken(const std::filesystem::path& file, const std::string& position, const std::string& rule)
{
    return std::invalid_argument(file.string() + ":" + position + ": " + rule);
}

Picture readSprite(const std::filesystem::path& png, int width, int height, const PaletteEntries& allowed,
                   int clear)
{
    const IndexedPng source = readIndexedPng(png);
    const IndexedImage& image = source.image;
    if (image.width != width || image.height != height)
        throw ruleBroken(png, "0,0", std::to_string(image.width) + "x" + std::to_string(image.height) +
                                         ", its cell is " + std::to_string(width) + "x" + std::to_string(height));
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t entry = image.at(x, y);
            if (entry == clear) continue;
            if (!allowed[entry])
                throw ruleBroken(png, std::to_string(x) + "," + std::to_string(y),
                                 "entry " + std::to_string(entry) + ", the set may use " + paletteEntriesText(allowed) +
                                     " and " + std::to_string(clear) + " for clear");
            picture.set(x, y, entry);
        }
    return picture;
}

}  // namespace

std::vector<Picture> readSpriteSet(const std::filesystem::path& setFile)
{
    std::istringstream in(readSourceFile(setFile));
    PaletteEntries allowed{};
    int clear = -1;
    std::vector<Picture> pictures;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::istringstream words(text);
        std::string first;
        if (!(words >> first) || first.front() == '#') continue;
        if (first == "colours") {
            allowed = parsePaletteEntries(words, setFile.string() + ":" + std::to_string(line));
            continue;
        }
        if (first == "clear") {
            if (!(words >> clear) || clear < 0 || clear > 255)
                throw ruleBroken(setFile, std::to_string(line), "clear takes one entry 0..255");
            continue;
        }
        std::string picture;
        int width = 0, height = 0;
        char times = 0;
        std::string rest;
        if (!(words >> picture >> width >> times >> height) || times != 'x' || words >> rest)
            throw ruleBroken(setFile, std::to_string(line), "a sprite line is: number picture.png WIDTHxHEIGHT");
        if (first != std::to_string(pictures.size()))
            throw ruleBroken(setFile, std::to_string(line), "sprite " + first + " where sprite " +
                                                               std::to_string(pictures.size()) + " comes next");
        if (width < 1 || width > kSpriteMaxWidth || height < 1)
            throw ruleBroken(setFile, std::to_string(line), "a sprite is 1.." + std::to_string(kSpriteMaxWidth) +
                                                               " wide and at least 1 high");
        if (clear < 0) throw ruleBroken(setFile, std::to_string(line), "the clear entry must be given first");
        pictures.push_back(readSprite(setFile.parent_path() / picture, width, height, allowed, clear));
    }
    return pictures;
}

std::vector<Picture> spriteArt() { return readSpriteSet(artDirectory() / "sprites" / "sprites.txt"); }

}  // namespace datagen
