// The layout of "kav2.map": a meadow crossed by paths, between a fence with
// a gate and a crag with a cave, split by a stream with a bridge.
#pragma once

#include "demobase/tiles.h"

namespace datagen::field {

// Throws std::logic_error if the drawn layout asks for a verge, stream or
// crag piece the tile set does not have.
FieldMap layFieldMap();

}  // namespace datagen::field
