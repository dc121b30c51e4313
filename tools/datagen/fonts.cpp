#include "datagen/file_writer.h"
#include "datagen/font_english.h"
#include "datagen/font_hangul.h"
#include "datagen/generators.h"

namespace datagen {

void writeFonts(const std::filesystem::path& dir)
{
    writeDataFile(dir / "HANGUL.FNT", hangulFontImage());
    writeDataFile(dir / "ENGLISH.FNT", englishFontImage());
}

}  // namespace datagen
