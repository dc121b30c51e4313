#include "datagen/generators.h"

namespace datagen {

void writeWorld(const std::filesystem::path&) {}

}  // namespace datagen
