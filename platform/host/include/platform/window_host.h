// The window host as a module of its own (kavdemos-window.so), which links
// SDL2 and SDL2_ttf: a program opens it the first time a window is asked for
// (host.h's startWindow), so that a headless run never maps SDL or what SDL
// needs. The module calls back into the machine and the hosts of the
// program that opened it; what it gives the program is this one table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace platform {

// host.h's window functions, as the module has them.
struct WindowHostEntry {
    std::string_view version;  // the suite's version the module was built as
    std::size_t size;          // sizeof(WindowHostEntry) as it was built
    std::string (*start)(const Settings& settings, const std::string& programName);
    std::string (*hiddenDriver)();
    void (*holdOnTextEnding)();
    void (*stop)();
    void (*feed)(std::optional<WindowFeed> feed);
    void (*setTitle)(const std::string& programName);
    void (*setKeyMap)(std::vector<KeyMapping> map);
    void (*serve)();
};

// The name of the module's one exported symbol, its WindowHostEntry.
inline constexpr char kWindowHostSymbol[] = "kavdemosWindowHost";

}  // namespace platform
