#include "platform/program_hints.h"

#include <array>
#include <utility>

namespace platform {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kHints{{
    {"pcxshow", "any key ends the picture show"},
    {"tilespin", "Left and Right turn, Up speeds up, Esc ends"},
    {"tileroll", "Left and Right turn, Up speeds up, Esc ends"},
    {"intro", "arrows walk, Space talks; the way out is the causeway, north of the road east of the start"},
    {"fieldwalk", "arrows walk; go down the path first, to the gate or the cave"},
    {"brawl", "no keys: it plays to its end"},
}};

}  // namespace

std::string_view programHint(std::string_view program)
{
    for (const auto& [name, hint] : kHints)
        if (name == program) return hint;
    return {};
}

}  // namespace platform
