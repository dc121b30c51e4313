#include "datagen/palette_entries.h"

#include <sstream>
#include <stdexcept>

namespace datagen {

PaletteEntries parsePaletteEntries(std::istream& words, const std::string& where)
{
    PaletteEntries allowed{};
    std::string word;
    while (words >> word) {
        int first = 0, last = 0;
        char dash = 0;
        std::istringstream range(word);
        range >> first;
        if (range >> dash) range >> last; else last = first;
        if (!range.eof() || (dash != 0 && dash != '-') || first < 0 || last > 255 || first > last)
            throw std::invalid_argument(where + ": '" + word + "' is not an entry 0..255 or a range of them");
        for (int i = first; i <= last; ++i) allowed[static_cast<std::size_t>(i)] = true;
    }
    return allowed;
}

std::string paletteEntriesText(const PaletteEntries& entries)
{
    std::string list;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i] || (i > 0 && entries[i - 1])) continue;
        std::size_t last = i;
        while (last + 1 < entries.size() && entries[last + 1]) ++last;
        list += (list.empty() ? "" : " ") + std::to_string(i) + (last > i ? "-" + std::to_string(last) : "");
    }
    return list;
}

}  // namespace datagen
