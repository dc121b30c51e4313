#include "support/battle_files.h"

std::vector<std::string> battleFileNames()
{
    std::vector<std::string> names{"HANGUL.FNT", "ENGLISH.FNT", "battle.pcx"};
    for (int n = 0; n < 33; ++n) names.push_back("ccspr" + std::to_string(n) + ".kav");
    return names;
}

void copyBattleFiles(const std::filesystem::path& dir)
{
    for (const auto& name : battleFileNames())
        std::filesystem::copy_file(std::filesystem::path(DEMO_DATA_DIR) / name, dir / name,
                                   std::filesystem::copy_options::overwrite_existing);
}
