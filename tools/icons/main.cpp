// icons SOURCE.png OUTDIR SIZE...: the suite's icon, drawn as pixel art at its
// own size, enlarged by whole multiples into OUTDIR/SIZExSIZE/apps/kavdemos.png,
// the layout of the freedesktop icon theme. A size that is not a whole
// multiple of the drawing is refused.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "datagen/indexed_png.h"
#include "tool_options.h"

namespace {

datagen::IndexedImage enlarged(const datagen::IndexedImage& image, int factor)
{
    datagen::IndexedImage out(image.width * factor, image.height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = image.at(x / factor, y / factor);
    return out;
}

int parsedSize(const std::string& text)
{
    std::size_t used = 0;
    const int size = std::stoi(text, &used);
    if (used != text.size() || size <= 0) throw std::invalid_argument("not a size: '" + text + "'");
    return size;
}

}  // namespace

int main(int argc, char** argv)
{
    constexpr const char* kUsage = "usage: icons SOURCE.png OUTDIR SIZE...\n";
    if (const auto answered = answerToolOptions(argc, argv, "icons", kUsage)) return *answered;
    if (argc < 4) {
        std::fprintf(stderr, "%s", kUsage);
        return kUsageStatus;
    }
    try {
        const datagen::IndexedPng source = datagen::readIndexedPng(argv[1]);
        if (source.image.width != source.image.height) throw std::runtime_error("the icon is not square");
        for (int i = 3; i < argc; ++i) {
            const int size = parsedSize(argv[i]);
            if (size % source.image.width != 0)
                throw std::runtime_error(std::to_string(size) + " is not a whole multiple of the icon's " +
                                         std::to_string(source.image.width) + " pixels");
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path dir = std::filesystem::path(argv[2]) / name / "apps";
            std::filesystem::create_directories(dir);
            datagen::writeIndexedPng(dir / "kavdemos.png", enlarged(source.image, size / source.image.width),
                                     source.palette, source.clear);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
