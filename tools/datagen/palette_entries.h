// Which palette entries an art set may use, written "0 16-63": single
// entries and ranges.
#pragma once

#include <array>
#include <istream>
#include <string>

namespace datagen {

using PaletteEntries = std::array<bool, 256>;

// The entries the remaining words of `words` give. Throws
// std::invalid_argument "<where>: <rule>" for a word that is neither.
PaletteEntries parsePaletteEntries(std::istream& words, const std::string& where);

// The entries written back in that form.
std::string paletteEntriesText(const PaletteEntries& entries);

}  // namespace datagen
