#include "datagen/generators.h"

namespace datagen {

void writeFonts(const std::filesystem::path&) {}

}  // namespace datagen
