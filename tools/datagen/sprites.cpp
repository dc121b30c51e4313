#include <string>
#include <vector>

#include "datagen/file_writer.h"
#include "datagen/generators.h"
#include "datagen/sprite_codec.h"
#include "datagen/sprite_set.h"

namespace datagen {

void writeSprites(const std::filesystem::path& dir)
{
    const std::vector<Picture> pictures = spriteArt();
    for (std::size_t n = 0; n < pictures.size(); ++n)
        writeDataFile(dir / ("ccspr" + std::to_string(n) + ".kav"), spriteFile(pictures[n]));
}

}  // namespace datagen
