// "kav.map": a riverside village in a ring of forest.
#pragma once

#include <filesystem>

#include "demobase/tiles.h"

namespace datagen {

// Laid out from `source` (art/maps/kav.txt). Throws std::invalid_argument
// naming the file, the cell and the rule when the layout breaks a rule or
// asks for a shore or roof shape the tile set does not have.
WorldMap layWorldMap(const std::filesystem::path& source);

}  // namespace datagen
