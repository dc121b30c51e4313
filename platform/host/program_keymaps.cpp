// The programs' default key maps (keymaps.txt, built in) and the choice
// between them and the user's.
#include "platform/program_keymaps.h"

#include "platform/keymaps_text.h"
#include "program_table.h"

namespace platform {

std::vector<KeyMapping> programKeyMap(const Settings& settings, std::string_view program)
{
    if (settings.keymapSet) return settings.keymap;
    return parseKeyMap(programEntry(kKeymapsText, program).value_or(""));
}

}  // namespace platform
