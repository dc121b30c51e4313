#include "datagen/palette_text.h"

#include <array>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "datagen/art_sources.h"
#include "datagen/source_file.h"

namespace datagen {

namespace {

struct Reading {
    Palette8 palette{};
    std::array<std::string, 256> givenAt;     // "file:line" of each entry's line
    std::map<std::string, std::string> names;  // name -> "file:line"
    std::vector<std::filesystem::path> open;   // the includes being read, outermost first
};

std::invalid_argument ruleBroken(const std::string& where, const std::string& rule)
{
    return std::invalid_argument(where + ": " + rule);
}

bool parseColour(const std::string& word, Rgb8& colour)
{
    if (word.size() != 7 || word[0] != '#' || word.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    const unsigned long value = std::stoul(word.substr(1), nullptr, 16);
    colour = {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
              static_cast<std::uint8_t>(value)};
    return true;
}

void readInto(Reading& reading, const std::filesystem::path& file, const std::string& includedAt)
{
    std::string whole;
    try {
        whole = readSourceFile(file);
    } catch (const std::invalid_argument& e) {
        if (includedAt.empty()) throw;
        throw ruleBroken(includedAt, e.what());
    }
    std::istringstream in(whole);
    reading.open.push_back(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string where = file.string() + ":" + std::to_string(line);
        std::istringstream words(text);
        std::string first;
        if (!(words >> first) || first.front() == '#') continue;
        std::string second, third, rest;
        if (first == "include") {
            if (!(words >> second) || words >> rest) throw ruleBroken(where, "an include line is: include FILE");
            const std::filesystem::path included = file.parent_path() / second;
            for (const std::filesystem::path& outer : reading.open)
                if (std::filesystem::weakly_canonical(outer) == std::filesystem::weakly_canonical(included))
                    throw ruleBroken(where, included.string() + " includes itself");
            readInto(reading, included, where);
            continue;
        }
        Rgb8 colour{};
        if (!(words >> second >> third) || words >> rest || first.find_first_not_of("0123456789") != std::string::npos ||
            !parseColour(third, colour))
            throw ruleBroken(where, "an entry line is: INDEX NAME #RRGGBB");
        const int index = first.size() > 3 ? 256 : std::stoi(first);
        if (index > 255) throw ruleBroken(where, "entry " + first + ", a palette has entries 0..255");
        std::string& given = reading.givenAt[static_cast<std::size_t>(index)];
        if (!given.empty()) throw ruleBroken(where, "entry " + first + " was given at " + given);
        const auto [name, fresh] = reading.names.emplace(second, where);
        if (!fresh) throw ruleBroken(where, "the name " + second + " was given at " + name->second);
        given = where;
        reading.palette[static_cast<std::size_t>(index)] = colour;
    }
    reading.open.pop_back();
}

}  // namespace

Palette8 readPaletteText(const std::filesystem::path& file)
{
    Reading reading;
    readInto(reading, file, "");
    return reading.palette;
}

Palette8 paletteArt(std::string_view name)
{
    return readPaletteText(artDirectory() / "palettes" / (std::string(name) + ".txt"));
}

}  // namespace datagen
