// The data files brawl reads, for tests that run it in a scratch directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// "HANGUL.FNT", "ENGLISH.FNT", "ccspr0.kav" .. "ccspr32.kav", "battle.pcx".
std::vector<std::string> battleFileNames();

// Copies the generated files of battleFileNames() into `dir`.
void copyBattleFiles(const std::filesystem::path& dir);
