#include <string>

#include "datagen/file_writer.h"
#include "datagen/generators.h"
#include "datagen/sprite_art.h"
#include "datagen/sprite_codec.h"

namespace datagen {

std::vector<Picture> spritePictures()
{
    std::vector<Picture> pictures;
    auto add = [&](const auto& group) { pictures.insert(pictures.end(), group.begin(), group.end()); };
    add(walkerFrames());
    add(knightFrames());
    add(mageFrames());
    add(brawlerFrames());
    add(archerFrames());
    add(hitEffects());
    pictures.push_back(kingFly());
    return pictures;
}

void writeSprites(const std::filesystem::path& dir)
{
    const std::vector<Picture> pictures = spritePictures();
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        writeDataFile(dir / ("ccspr" + std::to_string(n) + ".kav"), spriteFile(pictures[n]));
    }
}

}  // namespace datagen
