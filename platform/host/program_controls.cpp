#include "platform/program_controls.h"

#include "platform/controls_text.h"
#include "platform/settings.h"
#include "program_table.h"

namespace platform {

ProgramControls programControls(std::string_view program)
{
    ProgramControls controls;
    std::string_view entry = programEntry(kControlsText, program).value_or("");
    while (!entry.empty()) {
        const std::size_t end = std::min(entry.find(' '), entry.size());
        const std::string_view word = entry.substr(0, end);
        entry.remove_prefix(std::min(end + 1, entry.size()));
        if (word.empty()) continue;
        if (word == "pad") {
            controls.pad = true;
        } else if (const auto key = keyFromName(word)) {
            controls.buttons.push_back(*key);
        } else {
            throw SettingError("controls.txt: unknown key '" + std::string(word) + "' for " + std::string(program));
        }
    }
    return controls;
}

}  // namespace platform
