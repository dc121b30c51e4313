// datagen OUTDIR: writes every data file the demo programs read. A file that
// cannot be written ends it with status 74, any other fault with 1.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "datagen/file_writer.h"
#include "datagen/generators.h"
#include "platform/atomic_file.h"
#include "tool_options.h"

int main(int argc, char** argv)
{
    constexpr const char* kUsage = "usage: datagen OUTDIR\nwrites every data file the programs read into OUTDIR\n";
    if (const auto answered = answerToolOptions(argc, argv, "datagen", kUsage)) return *answered;
    if (argc != 2) {
        std::fprintf(stderr, "%s", kUsage);
        return kUsageStatus;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        datagen::writePictureShow(dir);
        datagen::writeWorld(dir);
        datagen::writeField(dir);
        datagen::writeFonts(dir);
        datagen::writeSprites(dir);
        datagen::writeBattlePicture(dir);
        datagen::writeShowBatch(dir);
    } catch (const datagen::OutputError& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        return platform::kOutputFailedStatus;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
