// The programs' default key maps (keymaps.txt, built in) and the choice
// between them and the user's.
#include "platform/program_keymaps.h"

#include "platform/keymaps_text.h"

namespace platform {

namespace {

// The pairs keymaps.txt gives `program`, as DEMO_KEYMAP would spell them;
// empty when it names no such program.
std::string_view defaultKeyMapText(std::string_view program)
{
    std::string_view text = kKeymapsText;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t space = line.find(' ');
        if (line.starts_with('#') || space == std::string_view::npos) continue;
        if (line.substr(0, space) == program) return line.substr(space + 1);
    }
    return {};
}

}  // namespace

std::vector<KeyMapping> programKeyMap(const Settings& settings, std::string_view program)
{
    if (settings.keymapSet) return settings.keymap;
    return parseKeyMap(defaultKeyMapText(program));
}

}  // namespace platform
