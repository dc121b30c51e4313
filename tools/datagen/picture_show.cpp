#include "datagen/generators.h"

namespace datagen {

void writePictureShow(const std::filesystem::path&) {}

}  // namespace datagen
