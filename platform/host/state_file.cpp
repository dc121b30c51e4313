#include "platform/state_file.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

// The next line of `text` from `at` on (without its end), `at` moved past it.
std::string_view nextLine(std::string_view text, std::size_t& at)
{
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    at = std::min(end + 1, text.size());
    return line;
}

// "NAME VALUE": the value of the line named `name`.
std::string_view field(std::string_view text, std::size_t& at, std::string_view name)
{
    const std::string_view line = nextLine(text, at);
    if (!line.starts_with(name) || line.size() <= name.size() + 1 || line[name.size()] != ' ')
        throw SettingError("the saved state has no '" + std::string(name) + "' line where it belongs");
    return line.substr(name.size() + 1);
}

}  // namespace

std::string stateText(const SavedState& state)
{
    return std::string(kStateHeader) + "\nprogram " + state.program + "\nspeed " +
           std::string(kSpeedNames[static_cast<std::size_t>(state.speed)]) + "\ntime " + std::to_string(state.atNs) + "\n" + state.keyLog;
}

SavedState parseState(std::string_view text)
{
    std::size_t at = 0;
    const std::string_view header = nextLine(text, at);
    if (header != kStateHeader) {
        if (header.starts_with("kavdemos state "))
            throw SettingError("the saved state is of another version ('" + std::string(header) + "', this build reads '" +
                               std::string(kStateHeader) + "')");
        throw SettingError("not a saved state (it does not begin with '" + std::string(kStateHeader) + "')");
    }
    SavedState state;
    state.program = field(text, at, "program");
    const std::string_view speed = field(text, at, "speed");
    const auto* name = std::find(kSpeedNames.begin(), kSpeedNames.end(), speed);
    if (name == kSpeedNames.end())
        throw SettingError("the saved state's speed '" + std::string(speed) + "' is none of 386, 486, 486isa, unlimited");
    state.speed = static_cast<SpeedName>(name - kSpeedNames.begin());
    const std::string_view time = field(text, at, "time");
    const auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), state.atNs);
    if (error != std::errc{} || end != time.data() + time.size())
        throw SettingError("the saved state's time '" + std::string(time) + "' is not a number of nanoseconds");
    state.keyLog = text.substr(at);
    const KeyScript keys = parseKeyScript(state.keyLog);
    if (!keys.bootClock) throw SettingError("the saved state's key log has no clock= line");
    if (!keys.events.empty() && keys.events.back().atNs > state.atNs)
        throw SettingError("the saved state's key log goes on past its time");
    return state;
}

}  // namespace platform
