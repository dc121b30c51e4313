#include "datagen/generators.h"

namespace datagen {

void writeSprites(const std::filesystem::path&) {}

}  // namespace datagen
