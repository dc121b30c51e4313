// Tile sets as a strip of tiles, maps as the world drawn with them.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "data_access.h"
#include "datagen/file_writer.h"
#include "datagen/indexed_png.h"
#include "datagen/tile_files.h"
#include "demobase/tiles.h"
#include "formats.h"
#include "map_cells.h"

namespace datapng {

namespace {

std::vector<TilePicture> loadTiles(const Path& til)
{
    const std::size_t size = readBytes(til).size();
    if (size <= kTileHeaderBytes || (size - kTileHeaderBytes) % kTileBytes != 0)
        throw std::runtime_error(til.string() + ": " + std::to_string(size) + " bytes is not a header and whole tiles");
    std::vector<TilePicture> tiles((size - kTileHeaderBytes) / kTileBytes);
    const InFileDirectory in(til);
    loadTileSet(in.name().c_str(), tiles);
    return tiles;
}

}  // namespace

void exportTiles(const Path& til, const Path& png, const Path& pal)
{
    const std::vector<TilePicture> tiles = loadTiles(til);
    datagen::IndexedImage image(static_cast<int>(tiles.size()) * kTileSide, kTileSide);
    for (std::size_t t = 0; t < tiles.size(); ++t)
        for (int y = 0; y < kTileSide; ++y)
            for (int x = 0; x < kTileSide; ++x)
                image.at(static_cast<int>(t) * kTileSide + x, y) = tiles[t][static_cast<std::size_t>(y * kTileSide + x)];
    datagen::writeIndexedPng(png, image, readPalette(pal));
}

void importTiles(const Path& png, const Path& til)
{
    const datagen::IndexedPng picture = datagen::readIndexedPng(png);
    const datagen::IndexedImage& image = picture.image;
    if (image.height != kTileSide || image.width % kTileSide != 0)
        throw std::runtime_error(png.string() + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                                 ", a tile strip is 20 high and a whole number of 20-pixel tiles wide");
    std::vector<TilePicture> tiles(static_cast<std::size_t>(image.width / kTileSide));
    for (std::size_t t = 0; t < tiles.size(); ++t)
        for (int y = 0; y < kTileSide; ++y)
            for (int x = 0; x < kTileSide; ++x)
                tiles[t][static_cast<std::size_t>(y * kTileSide + x)] = image.at(static_cast<int>(t) * kTileSide + x, y);
    try {
        datagen::writeDataFile(til, datagen::tileFile(tiles));
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(png.string() + ": " + e.what());
    }
}

void exportMapPicture(const Path& map, const Path& png, const Path& til, const Path& pal)
{
    const MapCells cells = loadMapCells(map);
    const std::vector<TilePicture> tiles = loadTiles(til);
    datagen::IndexedImage image(cells.side * kTileSide, cells.side * kTileSide);
    for (int row = 0; row < cells.side; ++row)
        for (int column = 0; column < cells.side; ++column) {
            const std::uint8_t tile = cells.at(row, column);
            if (tile >= tiles.size())
                throw std::runtime_error(map.string() + ": row " + std::to_string(row) + ", column " +
                                         std::to_string(column) + ": tile " + std::to_string(tile) + ", " +
                                         til.string() + " has " + std::to_string(tiles.size()));
            for (int y = 0; y < kTileSide; ++y)
                for (int x = 0; x < kTileSide; ++x)
                    image.at(column * kTileSide + x, row * kTileSide + y) = tiles[tile][static_cast<std::size_t>(y * kTileSide + x)];
        }
    datagen::writeIndexedPng(png, image, readPalette(pal));
}

void importMapPicture(const Path& png, const Path& map, const Path& til)
{
    const datagen::IndexedImage image = datagen::readIndexedPng(png).image;
    const std::vector<TilePicture> tiles = loadTiles(til);
    const int side = image.width / kTileSide;
    if (image.width != image.height || (side != static_cast<int>(kWorldSide) && side != static_cast<int>(kFieldSide)) ||
        image.width % kTileSide != 0)
        throw std::runtime_error(png.string() + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                                 ", a map picture is the world's 1000x1000 or the field's 400x400");
    std::vector<std::uint8_t> cells;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            TilePicture cell{};
            for (int y = 0; y < kTileSide; ++y)
                for (int x = 0; x < kTileSide; ++x)
                    cell[static_cast<std::size_t>(y * kTileSide + x)] = image.at(column * kTileSide + x, row * kTileSide + y);
            // Where two tiles look alike, the lower number stands for both.
            const auto found = std::find(tiles.begin(), tiles.end(), cell);
            if (found == tiles.end())
                throw std::runtime_error(png.string() + ": the cell at row " + std::to_string(row) + ", column " +
                                         std::to_string(column) + " is none of the tiles of " + til.string());
            cells.push_back(static_cast<std::uint8_t>(found - tiles.begin()));
        }
    datagen::writeDataFile(map, datagen::mapFile(cells));
}

}  // namespace datapng
