// The drawn tiles of a tile set in art/tiles: a text file names the sheet
// (an indexed PNG of 20x20 tiles, left to right and top to bottom), the
// palette entries the tiles may use, and one line per tile of the sheet:
// its tile number and name. The generator paints the set's other tiles.
#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "demobase/tiles.h"

namespace datagen {

// Fills the tiles of `set` that the sheet draws. `painted` are the tile
// numbers the generator paints itself; every other tile must be drawn, and
// those may not. Throws std::invalid_argument
// "<file>:<position>: <rule>" for a line that does not parse, a tile number
// the set lacks, given twice, painted or missing, a sheet that is not its
// tiles' size, or a pixel in an entry the tiles may not use.
void readTileSheet(const std::filesystem::path& setFile, std::span<TilePicture> set,
                   std::span<const std::uint8_t> painted);

}  // namespace datagen
