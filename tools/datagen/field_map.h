// "kav2.map": a meadow crossed by paths, between a fence with a gate and a
// crag with a cave, split by a stream with a bridge.
#pragma once

#include <filesystem>

#include "demobase/tiles.h"

namespace datagen::field {

// Laid out from `source` (art/maps/kav2.txt). Throws std::invalid_argument
// naming the file, the cell and the rule when the layout breaks a rule or
// asks for a verge or stream piece the tile set does not have.
FieldMap layFieldMap(const std::filesystem::path& source);

}  // namespace datagen::field
