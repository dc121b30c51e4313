// The host's tables of the programs, kept as text (keymaps.txt,
// controls.txt): one program a line, its name and then what the table says
// of it; '#' starts a comment line.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// What `table` says of `program` after its name (empty when the line says
// nothing more); none when no line names it.
constexpr std::optional<std::string_view> programEntry(std::string_view table, std::string_view program)
{
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);
        if (line.starts_with('#')) continue;
        const std::size_t space = line.find(' ');
        if (line.substr(0, space) != program) continue;
        return space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    }
    return std::nullopt;
}

}  // namespace platform
