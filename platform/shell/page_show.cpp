// The show in a page (page_show.h): a program's side, the shell's side, and
// what the page calls in every module to pass the show on.
#include "page_show.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/show.h"

namespace platform {

namespace {

struct Shell {
    Settings settings;
    bool window = false;
};

Shell& shell()
{
    static auto* s = new Shell;  // reached from exit handlers
    return *s;
}

bool& showJoined()
{
    static bool joined = false;  // the page copied a show in
    return joined;
}

// clang-format off
// The page runs the program's module on a copy of this module's show, copies
// the show it ended with back, and answers with the program's exit status.
EM_ASYNC_JS(int, pageRunProgram, (const char* name), {
    return await Module.runProgram(UTF8ToString(name));
});
EM_JS(int, pageHasProgram, (const char* name), {
    return Module.hasProgram(UTF8ToString(name)) ? 1 : 0;
});
// clang-format on

}  // namespace

PageShow& pageShow()
{
    static PageShow show;
    return show;
}

bool joinShow(const Settings& settings, const std::string& programName)
{
    if (!showJoined()) return false;
    attachMachine(pageShow().machine);
    startHostInShow(settings, programName, pageShow().script, pageShow().realStartMs);
    return true;
}

// The module's own files: the data files are packed into it.
std::filesystem::path showDataFolder() { return {}; }

bool showHasProgram(const std::string& name) { return pageHasProgram(name.c_str()) != 0; }

void startShow(const Settings& settings)
{
    Shell& s = shell();
    s.settings = settings;
    attachMachine(pageShow().machine);
    bootMachine(speedProfile(settings.speed));
    pageShow().realStartMs = emscripten_get_now();
    paceCanvasAgainst(pageShow().realStartMs);
    s.window = startOwnHost(settings, "kavdemo", pageShow().script);
}

int runShowProgram(const std::string& name)
{
    std::fflush(stdout);
    const int status = pageRunProgram(name.c_str());
    // The shell runs the machine again: its own vectors and timed actions.
    Shell& s = shell();
    attachMachine(pageShow().machine);
    if (!keyboardAsDosExpects()) {
        restoreBiosKeyboard();
        std::fprintf(stderr, "kavdemo: %s left the keyboard as its driver set it; "
                             "reset to scan-code set 2 with translation\n", name.c_str());
    }
    scheduleTimedEvents(s.settings, pageShow().script, s.window);
    if (s.window) canvasShownElsewhere();
    return status;
}

}  // namespace platform

// What the page calls in a module.
extern "C" {

EMSCRIPTEN_KEEPALIVE std::uintptr_t kavdemoShowAddress() { return reinterpret_cast<std::uintptr_t>(&platform::pageShow()); }

EMSCRIPTEN_KEEPALIVE std::size_t kavdemoShowSize() { return sizeof(platform::PageShow); }

// After the page has copied the show in, before main.
EMSCRIPTEN_KEEPALIVE void kavdemoJoinShow() { platform::showJoined() = true; }

// What a program prints (emscripten hands the page its output a line at a
// time), onto the text screen as DOS's console shows it.
EMSCRIPTEN_KEEPALIVE void kavdemoConsoleWrite(const char* text) { platform::consoleWrite(text); }

}
