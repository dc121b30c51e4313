#include "page_timeline.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/host_pacing.h"
#include "platform/machine.h"
#include "platform/state_file.h"

namespace platform {

namespace {

std::optional<std::uint64_t>& loadingUntil()
{
    static std::optional<std::uint64_t> ns;
    return ns;
}

// clang-format off
// The key log of the page's run so far (a show's: every module's), and the
// program its states are of (the show's name in a show).
EM_JS(char*, pageKeyLog, (), {
    return allocateUTF8(Module.keyLog());
});
EM_JS(char*, pageStateProgram, (), {
    return allocateUTF8(Module.stateProgram);
});
// A state made: "save" to keep, "rewind" to load at once.
EM_JS(void, pageStateMade, (const char* why, const char* text), {
    Module.onState(UTF8ToString(why), UTF8ToString(text));
});
EM_JS(void, pageLoaded, (double atMs), {
    Module.onLoaded(atMs);
});
EM_JS(void, pageSay, (const char* text), {
    Module.onHostMessage(UTF8ToString(text));
});
// clang-format on

std::string taken(char* text)
{
    const std::unique_ptr<char, decltype(&std::free)> owned(text, std::free);
    return owned.get();
}

SavedState stateNow()
{
    return {taken(pageStateProgram()), state().speed.name, nowNs(), taken(pageKeyLog())};
}

}  // namespace

void startPageTimeline(const Settings& settings) { loadingUntil() = settings.loadAtNs; }

void pageTurnTaken()
{
    if (!loadingUntil() || nowNs() < *loadingUntil()) return;
    loadingUntil().reset();
    pageLoaded(static_cast<double>(nowNs()) / 1e6);
}

bool pageTimelineKey(std::string_view code)
{
    if (code == "host:fast-forward") {
        setFastForward(!fastForwarding());
        pageSay(fastForwarding() ? "fast-forward (Ctrl+F2 again: real time)" : "");
        return true;
    }
    if (code == "host:quit") {
        stopFromHost(130);
        return true;
    }
    if (code != "host:save" && code != "host:rewind") return code.starts_with("host:");
    // On the machine's clock, after the keys the page took before it: the
    // state holds every key the run has taken up to its time.
    const bool rewind = code == "host:rewind";
    at(nowNs() + 1, [rewind] {
        const SavedState now = stateNow();
        if (!rewind) return pageStateMade("save", stateText(now).c_str());
        pageStateMade("rewind", stateText(earlierState(now, now.atNs - std::min(now.atNs, kRewindStepNs))).c_str());
        haltProgram(130);
    });
    return true;
}

}  // namespace platform
