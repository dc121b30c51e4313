#include "datagen/picture_overlay.h"

#include <stdexcept>
#include <string>

#include "datagen/indexed_png.h"

namespace datagen {

void layOverlay(IndexedImage& picture, const std::filesystem::path& overlay, const PaletteEntries& allowed)
{
    const IndexedPng source = readIndexedPng(overlay);
    const IndexedImage& image = source.image;
    const std::string file = overlay.string();
    if (image.width != picture.width || image.height != picture.height)
        throw std::invalid_argument(file + ":0,0: " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                                    ", the picture is " + std::to_string(picture.width) + "x" +
                                    std::to_string(picture.height));
    if (!source.clear) throw std::invalid_argument(file + ":0,0: no entry is transparent, an overlay needs one");
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t entry = image.at(x, y);
            if (entry == *source.clear) continue;
            if (!allowed[entry])
                throw std::invalid_argument(file + ":" + std::to_string(x) + "," + std::to_string(y) + ": entry " +
                                            std::to_string(entry) + ", the overlay may use " +
                                            paletteEntriesText(allowed));
            picture.at(x, y) = entry;
        }
}

}  // namespace datagen
