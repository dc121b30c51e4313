// What every converter needs: the whole of a file, the palette of a
// palette file, and the headless machine whose DOS the programs' loaders
// read through, working in a file's directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "datagen/palette_plan.h"

namespace datapng {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);

// The 8-bit entries of a palette file; throws when it is short.
datagen::Palette8 readPalette(const std::filesystem::path& pal);

// While it lives, the machine is running and the current directory is the
// file's, so a loader opens the file by its bare name.
class InFileDirectory {
public:
    explicit InFileDirectory(const std::filesystem::path& file);
    ~InFileDirectory();
    InFileDirectory(const InFileDirectory&) = delete;
    InFileDirectory& operator=(const InFileDirectory&) = delete;
    const std::string& name() const { return name_; }

private:
    std::filesystem::path previous_;
    std::string name_;
};

}  // namespace datapng
