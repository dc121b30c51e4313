#include "datagen/tile_sheet.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

#include "datagen/indexed_png.h"
#include "datagen/palette_entries.h"
#include "datagen/source_file.h"

namespace datagen {

namespace {

std::invalid_argument ruleBroken(const std::filesystem::path& file, const std::string& position, const std::string& rule)
{
    return std::invalid_argument(file.string() + ":" + position + ": " + rule);
}

struct SheetLines {
    std::filesystem::path sheet;
    PaletteEntries allowed{};
    std::vector<std::size_t> tiles;  // in sheet order
};

SheetLines readLines(const std::filesystem::path& setFile, std::size_t tileCount, std::span<const std::uint8_t> painted)
{
    std::istringstream in(readSourceFile(setFile));
    SheetLines lines;
    std::vector<int> givenAt(tileCount, 0);
    std::string text;
    int line = 1;
    for (; std::getline(in, text); ++line) {
        const std::string where = std::to_string(line);
        std::istringstream words(text);
        std::string first, name, rest;
        if (!(words >> first) || first.front() == '#') continue;
        if (first == "sheet") {
            if (!(words >> name) || words >> rest) throw ruleBroken(setFile, where, "a sheet line is: sheet PICTURE.png");
            lines.sheet = setFile.parent_path() / name;
            continue;
        }
        if (first == "colours") {
            lines.allowed = parsePaletteEntries(words, setFile.string() + ":" + where);
            continue;
        }
        if (first.find_first_not_of("0123456789") != std::string::npos || !(words >> name) || words >> rest)
            throw ruleBroken(setFile, where, "a tile line is: NUMBER NAME");
        const std::size_t tile = first.size() > 3 ? tileCount : std::stoul(first);
        if (tile >= tileCount)
            throw ruleBroken(setFile, where, "tile " + first + ", the set has tiles 0.." + std::to_string(tileCount - 1));
        if (givenAt[tile] != 0)
            throw ruleBroken(setFile, where, "tile " + first + " was given at line " + std::to_string(givenAt[tile]));
        if (std::find(painted.begin(), painted.end(), tile) != painted.end())
            throw ruleBroken(setFile, where, "tile " + first + " is painted by the generator");
        givenAt[tile] = line;
        lines.tiles.push_back(tile);
    }
    for (std::size_t tile = 0; tile < tileCount; ++tile)
        if (givenAt[tile] == 0 && std::find(painted.begin(), painted.end(), tile) == painted.end())
            throw ruleBroken(setFile, std::to_string(line - 1),
                             "tile " + std::to_string(tile) + " is neither drawn here nor painted by the generator");
    if (lines.sheet.empty()) throw ruleBroken(setFile, std::to_string(line - 1), "no sheet line names the picture");
    return lines;
}

}  // namespace

void readTileSheet(const std::filesystem::path& setFile, std::span<TilePicture> set,
                   std::span<const std::uint8_t> painted)
{
    const SheetLines lines = readLines(setFile, set.size(), painted);
    const IndexedImage image = readIndexedPng(lines.sheet).image;
    const int columns = image.width / kTileSide;
    const int rows = columns == 0 ? 0 : (static_cast<int>(lines.tiles.size()) + columns - 1) / columns;
    if (columns == 0 || image.width % kTileSide != 0 || image.height != rows * kTileSide)
        throw ruleBroken(lines.sheet, "0,0",
                         std::to_string(image.width) + "x" + std::to_string(image.height) + ", a sheet of " +
                             std::to_string(lines.tiles.size()) +
                             " tiles is a whole number of 20-pixel tiles wide and just tall enough for them");
    for (std::size_t i = 0; i < lines.tiles.size(); ++i) {
        const int left = static_cast<int>(i) % columns * kTileSide;
        const int top = static_cast<int>(i) / columns * kTileSide;
        TilePicture& tile = set[lines.tiles[i]];
        for (int y = 0; y < kTileSide; ++y)
            for (int x = 0; x < kTileSide; ++x) {
                const std::uint8_t entry = image.at(left + x, top + y);
                if (!lines.allowed[entry])
                    throw ruleBroken(lines.sheet, std::to_string(left + x) + "," + std::to_string(top + y),
                                     "entry " + std::to_string(entry) + ", the tiles may use " +
                                         paletteEntriesText(lines.allowed));
                tile[static_cast<std::size_t>(y * kTileSide + x)] = entry;
            }
    }
}

}  // namespace datagen
