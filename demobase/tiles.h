// Square tiles: a map file of tile numbers, a tile file of 20x20 pictures,
// the view position inside the map, and drawing one tile into `screen`.
//
// Map file: 4 header bytes (skipped), then the rows top to bottom, one byte
// per column. Tile file: 6 header bytes (skipped), then 400 bytes per tile in
// tile-number order, each picture 20 rows of 20 palette indices.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "demobase/video.h"
#include "platform/dos.h"

inline constexpr int kTileSide = 20;
inline constexpr std::size_t kTileBytes = 400;
inline constexpr std::uint32_t kMapHeaderBytes = 4;
inline constexpr std::uint32_t kTileHeaderBytes = 6;

using TilePicture = std::array<std::uint8_t, kTileBytes>;

// map[row][column]
template <std::size_t Columns, std::size_t Rows>
using TileMap = std::array<std::array<std::uint8_t, Columns>, Rows>;

// The world of tilespin, tileroll and intro ("kav.map", "kav.til").
inline constexpr std::size_t kWorldSide = 50;
inline constexpr std::size_t kWorldTileCount = 36;
using WorldMap = TileMap<kWorldSide, kWorldSide>;
using WorldTileSet = std::array<TilePicture, kWorldTileCount>;

// The field of fieldwalk ("kav2.map", "kav2.til").
inline constexpr std::size_t kFieldSide = 20;
inline constexpr std::size_t kFieldTileCount = 38;
using FieldMap = TileMap<kFieldSide, kFieldSide>;
using FieldTileSet = std::array<TilePicture, kFieldTileCount>;

constexpr std::uint32_t mapFileBytes(std::size_t columns, std::size_t rows)
{
    return kMapHeaderBytes + static_cast<std::uint32_t>(columns * rows);
}
constexpr std::uint32_t tileFileBytes(std::size_t tiles)
{
    return kTileHeaderBytes + static_cast<std::uint32_t>(tiles * kTileBytes);
}

// The view: origin tile (xo, yo) and the pixel offset (xm, ym), 0..19, inside
// it; the view position in map pixels is (20*xo + xm, 20*yo + ym).
extern std::int16_t xo, yo, xm, ym;

// Move the view position by dx (dy) pixels. Each program links one variant:
// demobase_scroll_wrap (around the 50x50 world's edges) or the stopping one
// built with the program's limits (demo_scroll_stop in scroll/CMakeLists.txt).
void scrollx(std::int16_t dx);
void scrolly(std::int16_t dy);

// The loaders check nothing: a missing file leaves the table as it was, a
// short one the part it does not reach. Check the files beforehand.
template <std::size_t Columns, std::size_t Rows>
void loadMap(const char* name, TileMap<Columns, Rows>& map)
{
    dos::DosFile file(name, "rb");
    if (!file || !file.seek(kMapHeaderBytes)) return;
    for (auto& row : map) file.read(row);
}

void loadTileSet(const char* name, std::span<TilePicture> mapData);

// A tile number at or above the tile count would make drawing read past the
// tile set: report the first such cell on stderr, naming `name`, and exit
// with startupFailureStatus (data_files.h).
[[noreturn]] void badTileNumber(const char* name, std::size_t row, std::size_t column,
                                std::uint8_t tile, std::size_t tileCount);

template <std::size_t Columns, std::size_t Rows>
void requireTileNumbers(const char* name, const TileMap<Columns, Rows>& map, std::size_t tileCount)
{
    for (std::size_t r = 0; r < Rows; ++r)
        for (std::size_t c = 0; c < Columns; ++c)
            if (map[r][c] >= tileCount) badTileNumber(name, r, c, map[r][c], tileCount);
}

// A tile set's pictures as the bytes they are, one after another.
inline std::span<const std::uint8_t> tileBytes(std::span<const TilePicture> mapData)
{
    return {reinterpret_cast<const std::uint8_t*>(mapData.data()), mapData.size_bytes()};
}

// Copy a tile picture into `screen` with its top-left pixel at (x, y). No
// clipping: 0 <= x <= 300 and 0 <= y <= 180.
inline void tilePut(std::int16_t x, std::int16_t y, std::span<const std::uint8_t, kTileBytes> blk)
{
    const auto destination = static_cast<std::size_t>(kScreenWidth * y + x);
    dos::farmemcpyRows<kTileSide>(screen.subspan(destination), kScreenWidth, blk, kTileSide, kTileSide);
}

// The walking programs' view (intro, fieldwalk): view rows 1..9, each from
// column 1 to 15, tile (column c, row r) from map cell (yo + r, xo + c) at
// (20c - xm, 20r - ym). View row 0 and column 0 are not drawn; the drawn
// tiles always cover the 280x160 window at (20, 20). The view must lie
// inside the map: xo + 15 < Columns, yo + 9 < Rows.
inline constexpr int kViewColumns = 15;
inline constexpr int kViewRows = 9;

template <std::size_t Columns, std::size_t Rows>
void drawTileView(const TileMap<Columns, Rows>& map, std::span<const TilePicture> mapData)
{
    static_assert(Columns > kViewColumns && Rows > kViewRows);
    const dos::RowMovesAhead grid(kTileSide, kViewRows * kViewColumns * kTileSide);
    for (int r = 1; r <= kViewRows; ++r) {
        const auto& row = map[static_cast<std::size_t>(yo + r)];
        for (int c = 1; c <= kViewColumns; ++c)
            tilePut(static_cast<std::int16_t>(kTileSide * c - xm), static_cast<std::int16_t>(kTileSide * r - ym),
                    mapData[row[static_cast<std::size_t>(xo + c)]]);
    }
}
