// datapng: the suite's data files to PNG pictures (and a map to its text
// grid), and back.
//   datapng export FILE OUT.png|OUT.txt [PALETTE]
//   datapng import IN.png|IN.txt FILE [TILES]
// The format follows from FILE's extension (.pcx .pal .kav .til .map .fnt);
// sprites, tiles and maps take their colours from PALETTE, by default the
// kav.pal beside FILE; a map is drawn with, and read back from its picture
// by, TILES, by default the .til of its own name beside FILE.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "formats.h"
#include "tool_options.h"

namespace {

using datapng::Path;

std::string extensionOf(const Path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

void exportFile(const Path& file, const Path& out, const Path& pal)
{
    const std::string ext = extensionOf(file);
    const bool grid = extensionOf(out) == ".txt";
    if (ext == ".map" && grid) return datapng::exportMapGrid(file, out);
    if (grid) throw std::invalid_argument("only a map has a text form");
    if (ext == ".pcx") return datapng::exportPcx(file, out);
    if (ext == ".pal") return datapng::exportPalette(file, out);
    if (ext == ".kav") return datapng::exportSprite(file, out, pal);
    if (ext == ".til") return datapng::exportTiles(file, out, pal);
    if (ext == ".map") return datapng::exportMapPicture(file, out, Path(file).replace_extension(".til"), pal);
    if (ext == ".fnt") return datapng::exportFont(file, out);
    throw std::invalid_argument(file.string() + ": not one of the suite's formats");
}

void importFile(const Path& in, const Path& file, const Path& til)
{
    const std::string ext = extensionOf(file);
    if (ext == ".map") {
        if (extensionOf(in) == ".txt") return datapng::importMapGrid(in, file);
        return datapng::importMapPicture(in, file, til);
    }
    if (ext == ".pcx") return datapng::importPcx(in, file);
    if (ext == ".pal") return datapng::importPalette(in, file);
    if (ext == ".kav") return datapng::importSprite(in, file);
    if (ext == ".til") return datapng::importTiles(in, file);
    if (ext == ".fnt") return datapng::importFont(in, file);
    throw std::invalid_argument(file.string() + ": not one of the suite's formats");
}

}  // namespace

constexpr const char* kUsage =
    "usage: datapng export FILE OUT.png|OUT.txt [PALETTE]\n"
    "       datapng import IN.png|IN.txt FILE [TILES]\n"
    "FILE: .pcx .pal .kav (sprite) .til .map .fnt; a map's text grid is .txt\n";

int main(int argc, char** argv)
{
    if (const auto answered = answerToolOptions(argc, argv, "datapng", kUsage)) return *answered;
    const std::string_view command = argc > 1 ? argv[1] : "";
    try {
        if (command == "export" && (argc == 4 || argc == 5)) {
            const Path file = std::filesystem::absolute(argv[2]);
            const Path pal = argc == 5 ? std::filesystem::absolute(argv[4]) : file.parent_path() / "kav.pal";
            exportFile(file, std::filesystem::absolute(argv[3]), pal);
            return 0;
        }
        if (command == "import" && (argc == 4 || argc == 5)) {
            const Path file = std::filesystem::absolute(argv[3]);
            const Path til = argc == 5 ? std::filesystem::absolute(argv[4]) : Path(file).replace_extension(".til");
            importFile(std::filesystem::absolute(argv[2]), file, til);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datapng: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "%s", kUsage);
    return kUsageStatus;
}
