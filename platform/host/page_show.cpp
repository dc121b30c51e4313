// The show in a page (page_show.h): the runner's side, and what the page
// calls in every module to pass the show on.
#include "platform/page_show.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>

#include "host_run.h"
#include "platform/machine.h"

namespace platform {

namespace {

struct Runner {
    Settings settings;
    bool window = false;
};

Runner& runner()
{
    static auto* r = new Runner;  // reached from exit handlers
    return *r;
}

// clang-format off
// The page runs the program's module on a copy of this module's show, copies
// the show it ended with back, and answers with the program's exit status.
EM_ASYNC_JS(int, pageRunProgram, (const char* name), {
    return await Module.runProgram(UTF8ToString(name));
});
// clang-format on

}  // namespace

PageShow& pageShow()
{
    static PageShow show;
    return show;
}

void startPageShow(const Settings& settings)
{
    Runner& r = runner();
    r.settings = settings;
    attachMachine(pageShow().machine);
    bootMachine(speedProfile(settings.speed));
    r.window = startOwnHost(settings, "kavdemo", pageShow().script);
}

int runPageProgram(const std::string& name)
{
    std::fflush(stdout);
    const int status = pageRunProgram(name.c_str());
    // The runner runs the machine again: its own vectors and timed actions.
    Runner& r = runner();
    attachMachine(pageShow().machine);
    if (!keyboardAsDosExpects()) {
        restoreBiosKeyboard();
        std::fprintf(stderr, "kavdemo: %s left the keyboard as its driver set it; "
                             "reset to scan-code set 2 with translation\n", name.c_str());
    }
    scheduleTimedEvents(r.settings, pageShow().script, r.window);
    if (r.window) canvasShownElsewhere();
    return status;
}

}  // namespace platform

// What the page calls in a module.
extern "C" {

EMSCRIPTEN_KEEPALIVE std::uintptr_t kavdemoShowAddress() { return reinterpret_cast<std::uintptr_t>(&platform::pageShow()); }

EMSCRIPTEN_KEEPALIVE std::size_t kavdemoShowSize() { return sizeof(platform::PageShow); }

// After the page has copied the show in, before main.
EMSCRIPTEN_KEEPALIVE void kavdemoJoinShow() { platform::joinPageShow(platform::pageShow()); }

// What a program prints (emscripten hands the page its output a line at a
// time), onto the text screen as DOS's console shows it.
EMSCRIPTEN_KEEPALIVE void kavdemoConsoleWrite(const char* text) { platform::consoleWrite(text); }

}
