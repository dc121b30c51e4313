#include "page_timeline.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "key_log.h"
#include "platform/host_pacing.h"
#include "platform/machine.h"
#include "platform/rewind.h"
#include "platform/state_file.h"

namespace platform {

namespace {

struct Timeline {
    std::optional<std::uint64_t> loadingUntil;  // a loaded state's time, until the run is there
    SpeedName bootSpeed = SpeedName::Dx2_66;    // the profile the run booted on
};
Timeline& timeline()
{
    static Timeline t;
    return t;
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
// A state made: "save" to keep, "rewind" to load at once, "step" to load
// and stay paused there.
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

// The run's state at `atNs`: the page's log cut back to there.
std::string stateAt(std::uint64_t atNs)
{
    return stateText({taken(pageStateProgram()), timeline().bootSpeed, atNs, keyScriptUpTo(taken(pageKeyLog()), atNs)});
}

}  // namespace

void startPageTimeline(const Settings& settings) { timeline() = {settings.loadAtNs, settings.speed}; }

void pageTurnTaken()
{
    std::optional<std::uint64_t>& until = timeline().loadingUntil;
    if (!until || nowNs() < *until) return;
    until.reset();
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
    // On the machine's clock, after the keys the page took before it: the
    // state or the switch follows every key the run has taken up to its time.
    if (code == "host:speed") {
        at(nowNs() + 1, [] {
            switchSpeed(nextSpeedName(state().speed.name));
            const std::string said = "speed: " + std::string(kSpeedNames[static_cast<std::size_t>(state().speed.name)]) +
                                     " (Ctrl+F3: the next)";
            pageSay(said.c_str());
        });
        return true;
    }
    if (code == "host:save") {
        at(nowNs() + 1, [] { pageStateMade("save", stateAt(nowNs()).c_str()); });
        return true;
    }
    if (code == "host:rewind") {
        at(nowNs() + 1, [] {
            pageStateMade("rewind", stateAt(rewindStepFrom(nowNs())).c_str());
            haltProgram(130);
        });
        return true;
    }
    return code.starts_with("host:");
}

bool pagePausedKey(std::string_view code)
{
    if (code != "host:rewind") return false;
    pageStateMade("step", stateAt(wholeFrameBefore(nowNs())).c_str());
    haltProgram(130);
}

}  // namespace platform
