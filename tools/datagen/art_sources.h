// Where the generator finds the hand-drawn art: the art/ folder of the
// source tree (see art/README.md).
#pragma once

#include <filesystem>

namespace datagen {

inline std::filesystem::path artDirectory() { return DEMO_ART_DIR; }

}  // namespace datagen
