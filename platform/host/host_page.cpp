// The page host: the machine in real time in a browser tab, its screen
// through the DAC into the page's canvas, the page's keys as the PC's keys,
// the captions of the lines on its screen to the page.
// The browser runs one thing at a time, so the machine's waits (and, every
// few milliseconds, a loop that only computes) give it its turn through
// Asyncify: the program's stack is put aside until the page calls it back.
// A headless run in virtual time gives the page its turn too, to paint the
// picture and say how far the machine has got; at the end of either the
// canvas shows the picture the program ended on.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/captions.h"
#include "platform/host.h"
#include "platform/host_pacing.h"
#include "platform/host_run.h"
#include "platform/machine.h"
#include "platform/program_keymaps.h"
#include "platform/settings_file.h"
#include "page_timeline.h"

namespace platform {

namespace {

// The page draws, and hears of keys, only while the program has given it its turn.
inline constexpr std::uint64_t kTurnEveryNs = 10'000'000;
// The machine runs up to a turn's time ahead of the page's clock before it
// sleeps: a browser's timer wakes a millisecond or more late and every wake
// costs the tab a task, so a program that computes all the time (fieldwalk
// standing still redraws its view) sleeps once a turn rather than in every
// machine millisecond. The keys it takes come a turn apart, as while it
// computes behind the clock.
inline constexpr std::uint64_t kRunAheadNs = kTurnEveryNs;
// In virtual time the page's turns come further apart: it stays responsive
// while the machine keeps nearly all the time.
inline constexpr double kVirtualTurnEveryMs = 100;

struct Page {
    std::uint64_t nextTurnReal = 0;   // real time by which the page has its next turn
    bool frameWaiting = true;         // a frame the canvas has not shown
    std::uint64_t glassSeen = 0;      // the monitor's picture at the last frame scanned (shownFrameVersion)
    std::optional<std::uint64_t> presentedVersion;  // the monitor's picture the canvas shows (shownFrameVersion)
    std::vector<std::uint32_t> rgba;
    std::optional<std::uint64_t> timeoutNs;  // DEMO_TIMEOUT, in real time since boot
    std::vector<KeyMapping> keymap;
    double nextVirtualTurnMs = 0;         // the page's clock at the next turn of a headless run
    double ownStartMs = 0;            // the page's clock when this program started
    double* showStartMs = nullptr;    // or the show's start, when it runs in one
    std::string captionedKorean;      // the lines the page was last told of
};

// Reached from exit handlers, so it outlives every static destructor.
Page& page()
{
    static auto* p = new Page;
    return *p;
}

// clang-format off
EM_JS(void, pageShowFrame, (const std::uint32_t* rgba, int width, int height), {
    Module.showFrame(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});
// The next key event the page has seen (its KeyboardEvent.code into `code`):
// 1 pressed, 0 released, -1 none left.
EM_JS(int, pageNextKey, (char* code, int size), {
    const e = Module.nextKey();
    if (!e) return -1;
    stringToUTF8(e.code, code, size);
    return e.down ? 1 : 0;
});
EM_JS(void, pageMessage, (const char* text), {
    Module.onHostMessage(UTF8ToString(text));
});
// The English captions and the Korean lines they are of, one a line.
EM_JS(void, pageCaptions, (const char* english, const char* korean), {
    Module.onCaptions(UTF8ToString(english), UTF8ToString(korean));
});
// The page's turn with no time to wait: a message to itself rather than a
// timer, which the browser holds back by 4 ms once timers nest.
EM_ASYNC_JS(void, pageTurn, (), {
    await new Promise((resume) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = resume;
        channel.port2.postMessage(null);
    });
});
// clang-format on

double& startMs() { return page().showStartMs ? *page().showStartMs : page().ownStartMs; }

// The page's clock since the show started (a program on its own is a show of one).
std::uint64_t realNs() { return static_cast<std::uint64_t>((emscripten_get_now() - startMs()) * 1e6); }

// KeyboardEvent.code names the physical key whatever the layout, so the
// keypad and the cursor block stay apart; letters ("KeyA") and digits
// ("Digit1") are read from the name.
std::optional<PcKey> pcKeyFor(std::string_view code)
{
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return keyForLetter(static_cast<char>(code[3] - 'A' + 'a'));
    if (code.size() == 6 && code.starts_with("Digit")) return keyFromName(code.substr(5));
    static constexpr std::array<std::pair<std::string_view, PcKey>, 62> map{{
        {"Escape", PcKey::Esc}, {"Minus", PcKey::Minus}, {"Equal", PcKey::Equals},
        {"Backspace", PcKey::Backspace}, {"Tab", PcKey::Tab}, {"BracketLeft", PcKey::LeftBracket},
        {"BracketRight", PcKey::RightBracket}, {"Enter", PcKey::Enter}, {"ControlLeft", PcKey::LeftCtrl},
        {"ControlRight", PcKey::LeftCtrl}, {"Semicolon", PcKey::Semicolon}, {"Quote", PcKey::Apostrophe},
        {"Backquote", PcKey::Backquote}, {"ShiftLeft", PcKey::LeftShift}, {"Backslash", PcKey::Backslash},
        {"Comma", PcKey::Comma}, {"Period", PcKey::Period}, {"Slash", PcKey::Slash},
        {"ShiftRight", PcKey::RightShift}, {"AltLeft", PcKey::LeftAlt}, {"AltRight", PcKey::LeftAlt},
        {"Space", PcKey::Space}, {"CapsLock", PcKey::CapsLock}, {"F1", PcKey::F1}, {"F2", PcKey::F2},
        {"F3", PcKey::F3}, {"F4", PcKey::F4}, {"F5", PcKey::F5}, {"F6", PcKey::F6}, {"F7", PcKey::F7},
        {"F8", PcKey::F8}, {"F9", PcKey::F9}, {"F10", PcKey::F10}, {"F11", PcKey::F11},
        {"NumLock", PcKey::NumLock}, {"ScrollLock", PcKey::ScrollLock}, {"Numpad7", PcKey::Kp7},
        {"Numpad8", PcKey::Kp8}, {"Numpad9", PcKey::Kp9}, {"NumpadSubtract", PcKey::KpMinus},
        {"Numpad4", PcKey::Kp4}, {"Numpad5", PcKey::Kp5}, {"Numpad6", PcKey::Kp6},
        {"NumpadAdd", PcKey::KpPlus}, {"Numpad1", PcKey::Kp1}, {"Numpad2", PcKey::Kp2},
        {"Numpad3", PcKey::Kp3}, {"Numpad0", PcKey::Kp0}, {"NumpadDecimal", PcKey::KpPeriod},
        {"NumpadMultiply", PcKey::KpStar}, {"NumpadDivide", PcKey::KpSlash}, {"NumpadEnter", PcKey::KpEnter},
        {"Insert", PcKey::Insert}, {"Home", PcKey::Home}, {"PageUp", PcKey::PageUp},
        {"Delete", PcKey::Delete}, {"End", PcKey::End}, {"PageDown", PcKey::PageDown},
        {"ArrowUp", PcKey::Up}, {"ArrowLeft", PcKey::Left}, {"ArrowDown", PcKey::Down},
        {"ArrowRight", PcKey::Right},
    }};
    for (const auto& [name, pc] : map)
        if (name == code) return pc;
    return std::nullopt;
}

// The lines on the screen and their English, when they changed.
void tellCaptions()
{
    const std::vector<Caption> captions = captionsOnScreen(state());
    std::string korean;
    for (const Caption& caption : captions) korean += (korean.empty() ? "" : "\n") + caption.korean;
    if (korean == page().captionedKorean) return;
    page().captionedKorean = korean;
    pageCaptions(captionText(captions).c_str(), korean.c_str());
}

// `frame` into the canvas (RGBA bytes).
void paint(const DisplayFrame& frame)
{
    Page& p = page();
    const std::span<const std::uint8_t> rgb = frame.pixels();
    p.rgba.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < p.rgba.size(); ++i)
        p.rgba[i] = 0xFF00'0000u | std::uint32_t{rgb[3 * i + 2]} << 16 | std::uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i];
    pageShowFrame(p.rgba.data(), frame.width, frame.height);
}

// What the monitor shows into the canvas, when it changed.
void present()
{
    Page& p = page();
    p.frameWaiting = false;
    tellCaptions();
    const std::uint64_t version = shownFrameVersion();
    if (version == p.presentedVersion) return;
    paint(shownFrame());
    p.presentedVersion = version;
}

// The page's turn: it paints the frame at its next animation frame and
// queues the keys pressed meanwhile; `ms` later the program goes on.
void giveTurn(int ms)
{
    if (page().frameWaiting) present();
    pageTurnTaken();
    if (ms > 0) emscripten_sleep(static_cast<unsigned>(ms));
    else pageTurn();
    page().nextTurnReal = realNs() + kTurnEveryNs;
}

void pauseUntilKey();

void takeKeys()
{
    std::array<char, 32> code{};
    for (int down; (down = pageNextKey(code.data(), static_cast<int>(code.size()))) >= 0;) {
        const std::string_view name(code.data());
        if (name == "Pause") {
            if (down) pauseUntilKey();
            continue;
        }
        if (pageTimelineKey(name)) continue;
        if (const auto host = pcKeyFor(name)) {
            const PcKey key = mappedKey(page().keymap, *host);
            takeHostKey(key, down != 0);
        }
    }
}

// The machine's clock stands still while paused; the page's clock it is
// paced against moves on by the time spent paused. The key that goes on
// goes no further.
void pauseUntilKey()
{
    const double pausedAt = emscripten_get_now();
    pageMessage("paused (any key goes on, Ctrl+F1 a frame back)");
    std::array<char, 32> code{};
    for (bool resumed = false; !resumed;) {
        emscripten_sleep(50);
        for (int down; (down = pageNextKey(code.data(), static_cast<int>(code.size()))) >= 0;) {
            const std::string_view name(code.data());
            if (down && pagePausedKey(name)) continue;
            if (!down) {
                if (const auto host = pcKeyFor(name)) takeHostKey(mappedKey(page().keymap, *host), false);
                continue;
            }
            // A modifier alone does not go on: it may begin Ctrl+F1.
            const bool modifier = name.starts_with("Control") || name.starts_with("Shift") || name.starts_with("Alt") ||
                                  name.starts_with("Meta");
            if (!modifier) resumed = true;
        }
    }
    startMs() += emscripten_get_now() - pausedAt;
    pageMessage("");
}

void checkTimeout()
{
    if (!page().timeoutNs || realNs() < *page().timeoutNs) return;
    std::fprintf(stderr, "%s: stopped after %llu ms of real time\n", userSettingName("DEMO_TIMEOUT").c_str(),
                 static_cast<unsigned long long>(*page().timeoutNs / kNsPerMs));
    haltProgram(124);
}

// The page's turns until its clock reaches the machine's.
void sleepUntil(std::uint64_t machineNs)
{
    if (machineNs < realNs() + kRunAheadNs) return;
    for (std::uint64_t real = realNs(); real < machineNs; real = realNs()) {
        giveTurn(static_cast<int>(std::ceil(static_cast<double>(machineNs - real) / 1e6)));
        takeKeys();
        checkTimeout();
    }
}

// The page's turn when a loop only computes, so it still draws and hears keys.
void turnWhenDue()
{
    if (realNs() < page().nextTurnReal) return;
    giveTurn(0);
    takeKeys();
    checkTimeout();
}

}  // namespace

std::string startWindow(const Settings& settings, const std::string& programName)
{
    Page& p = page();
    p.keymap = programKeyMap(settings, programName);
    if (settings.timeoutMs) p.timeoutNs = *settings.timeoutMs * kNsPerMs;
    if (!p.showStartMs) p.ownStartMs = emscripten_get_now();
    startPageTimeline(settings);
    attachHost(realTimeHooks({realNs, turnWhenDue, sleepUntil}, [] {
        const std::uint64_t version = shownFrameVersion();
        if (version != page().glassSeen) page().frameWaiting = true;
        page().glassSeen = version;
    }));
    present();
    return {};
}

HostHooks pageVirtualTimeHooks(HostHooks hooks)
{
    page().nextVirtualTurnMs = emscripten_get_now() + kVirtualTurnEveryMs;
    hooks.frameScanned = [scanned = std::move(hooks.frameScanned)] {
        if (scanned) scanned();
        Page& p = page();
        if (emscripten_get_now() < p.nextVirtualTurnMs) return;
        present();
        const std::string progress = "virtual time: " + std::to_string(nowNs() / 1'000'000'000) + " s of machine time";
        pageMessage(progress.c_str());
        // The keys the page heard are no part of a scripted run.
        std::array<char, 32> code{};
        while (pageNextKey(code.data(), static_cast<int>(code.size())) >= 0) {}
        pageTurn();
        p.nextVirtualTurnMs = emscripten_get_now() + kVirtualTurnEveryMs;
    };
    return hooks;
}

void showPageEnding()
{
    attachHost({});  // what is left runs without giving the page a turn
    tellCaptions();
    paint(currentFrame());
    pageMessage("");
}
void paceCanvasAgainst(double& showStartMs) { page().showStartMs = &showStartMs; }

void canvasShownElsewhere()
{
    page().presentedVersion.reset();
    page().frameWaiting = true;
}

// The page always shows what it runs.
std::string hiddenWindowDriver() { return {}; }

// The canvas goes on showing the screen the program ended on after the run
// (showPageEnding); the page has nothing to wait for.
void holdWindowOnTextEnding() {}

void stopWindow() { page() = Page{}; }

}  // namespace platform
