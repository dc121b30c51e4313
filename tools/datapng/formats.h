// The suite's data files as indexed PNG pictures and back. Every converter
// reads a data file through the programs' own loaders (on a headless
// machine, in the file's directory) and writes one through the generator's
// encoders, so the tool and the programs cannot disagree about a format.
// A picture that does not fit the format is refused with a message naming
// the picture and what is wrong; nothing is written then.
#pragma once

#include <filesystem>

namespace datapng {

using Path = std::filesystem::path;

// kavdemo.pcx, battle.pcx: 320x200 with the picture's own palette.
void exportPcx(const Path& pcx, const Path& png);
void importPcx(const Path& png, const Path& pcx);

// kav.pal: a 16x16 picture whose pixel n is entry n.
void exportPalette(const Path& pal, const Path& png);
void importPalette(const Path& png, const Path& pal);

// ccspr<n>.kav: the sprite in the colours of `pal`; transparent pixels are
// entry 255, stored as transparent.
void exportSprite(const Path& sprite, const Path& png, const Path& pal);
void importSprite(const Path& png, const Path& sprite);

// kav.til, kav2.til: the tiles side by side, tile n at x = 20n.
void exportTiles(const Path& til, const Path& png, const Path& pal);
void importTiles(const Path& png, const Path& til);

// kav.map, kav2.map: the world drawn with its tiles, each cell read back as
// the tile it shows, or the text grid.
void exportMapPicture(const Path& map, const Path& png, const Path& til, const Path& pal);
void importMapPicture(const Path& png, const Path& map, const Path& til);
void exportMapGrid(const Path& map, const Path& txt);
void importMapGrid(const Path& txt, const Path& map);

// HANGUL.FNT (a row per glyph set), ENGLISH.FNT (16 characters a row):
// ink is entry 1, paper entry 0.
void exportFont(const Path& fnt, const Path& png);
void importFont(const Path& png, const Path& fnt);

}  // namespace datapng
