// The generator's parts, one per group of data files.
#pragma once

#include <filesystem>

namespace datagen {

// "kavdemo.pcx": the picture that pcxshow rolls and masks.
void writePictureShow(const std::filesystem::path& dir);

// "kav.pal", "kav.map", "kav.til": the world of tilespin, tileroll and intro.
void writeWorld(const std::filesystem::path& dir);

// "kav2.map", "kav2.til": the field of fieldwalk, in the colours of "kav.pal".
void writeField(const std::filesystem::path& dir);

// "ENGLISH.FNT" and "HANGUL.FNT".
void writeFonts(const std::filesystem::path& dir);

// "ccspr0.kav" .. "ccspr32.kav".
void writeSprites(const std::filesystem::path& dir);

// "battle.pcx": brawl's battle field and status panel.
void writeBattlePicture(const std::filesystem::path& dir);

// "KAVDEMO.BAT": the suite as one show, for the kavdemo runner.
void writeShowBatch(const std::filesystem::path& dir);

}  // namespace datagen
