// The window host: the machine in real time, its screen in an SDL2 window
// (window_video), the host's keys as the PC's keys (window_input), F12's
// screenshots and Ctrl+F7's recordings (window_capture), the captions
// (window_captions); here the events, the pause, F9's captions on and off,
// the pacing against the real clock and the show's feed.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "kavdemos_version.h"
#include "platform/captions.h"
#include "platform/host.h"
#include "platform/host_overlay.h"
#include "platform/host_pacing.h"
#include "platform/host_recording.h"
#include "platform/machine.h"
#include "platform/program_controls.h"
#include "platform/program_hints.h"
#include "platform/program_keymaps.h"
#include "platform/window_host.h"
#include "window_captions.h"
#include "window_capture.h"
#include "window_input.h"
#include "restart.h"
#include "window_timeline.h"
#include "window_gamepad.h"
#include "window_video.h"

namespace platform {

namespace {

inline constexpr std::uint64_t kPumpEveryNs = 4'000'000;  // handle host events every 4 real ms
// A machine ahead of the real clock sleeps until the next present, or on a
// still screen (kStillPresents presents in a row with nothing new) this long
// at least: well short of kCatchUpNs, so that it never falls so far behind
// that its clock skips ahead.
inline constexpr std::uint64_t kStillSleepNs = 50'000'000;
inline constexpr int kStillPresents = 4;
// Held on the screen a program ended on, the machine runs nothing more: the
// window wakes for its events, a present, the cursor's next blink and, this
// often at least, to see whether the run was stopped.
inline constexpr std::uint64_t kHoldLookNs = 100'000'000;
inline constexpr int kDisplayRetries = 50;                 // a restarted run's window: 5 s of tries
inline constexpr Uint32 kDisplayRetryMs = 100;

struct Window {
    std::uint64_t realStart = 0;      // performance counter at boot
    std::uint64_t nextPumpReal = 0;
    std::uint64_t nextPresentReal = 0;
    bool frameWaiting = false;
    int stillPresents = 0;            // presents in a row that had nothing new to show
    // Woken at a present, the machine runs to the real clock before the
    // present shows its glass, unless that takes more than a refresh.
    bool catchingUp = false;
    bool closed = false;              // the user closed the window
    std::optional<std::uint64_t> timeoutNs;  // DEMO_TIMEOUT, in real time since boot
    bool timedOut = false;            // told, and the run ended
    std::string programName;          // the program that runs, in the title
    std::string runName;              // the run's: the program's, or the show's (kavdemo)
    std::string screenshotDir;
    std::string recordingDir;
    SpeedName bootSpeed = SpeedName::Dx2_66;
    std::vector<KeyMapping> keymap;
    // The PC keys this window pressed and has not let go: a key's release
    // goes to the PC when the window pressed it or the PC holds it (a run
    // restarted by a rewind holds what its log pressed), never else.
    std::array<bool, kKeyCount> pressed{};
    ProgramControls controls;         // what a gamepad's buttons press
    bool captionsOn = false;          // DEMO_CAPTIONS, F9
    bool hints = true;                // DEMO_HINTS: each program's hint over its picture as it starts
    // A key the host took (the one that ended a pause, Ctrl+F7's F7): its
    // release does not go to the PC either.
    SDL_Scancode hostHeldKey = SDL_SCANCODE_UNKNOWN;
    std::optional<WindowFeed> feed;   // another process runs the machine
    DisplayFrame fed;                 // the feed's latest frame
    std::optional<std::uint64_t> glassSeen;  // the version of this machine's glass last taken to show
};

// Reached from start-up code and exit handlers, so it is made on first use
// and outlives every static destructor.
Window& win()
{
    static auto* w = new Window;
    return *w;
}

std::uint64_t realNs()
{
    const std::uint64_t ticks = SDL_GetPerformanceCounter() - win().realStart;
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    return ticks / freq * 1'000'000'000u + ticks % freq * 1'000'000'000u / freq;
}

// "kavdemos: intro (arrows walk, ...)": the program and what it wants of its user.
std::string windowTitle(const std::string& programName)
{
    const std::string_view hint = programHint(programName);
    return "kavdemos: " + programName + (hint.empty() ? "" : " (" + std::string(hint) + ")");
}

// What the window shows: the feed's latest frame, or this process's machine's.
const DisplayFrame& windowFrame()
{
    Window& w = win();
    if (w.feed && w.feed->frame(w.fed)) return w.fed;
    return w.feed ? w.fed : shownFrame();
}

// The run ends: this process's program, or the one the feed comes from.
void endRun(int status)
{
    if (win().feed) {
        win().feed->stop(status);
        return;
    }
    stopFromHost(status);
}

// A host message over the picture; the window is drawn again to show it.
void showMessage(const std::string& text, bool lasting = false)
{
    if (text.empty()) return;
    overlayShow(text, realNs(), lasting);
    redrawVideo();
}

// The English of the lines on the screen of the machine the window shows.
void updateCaptions()
{
    Window& w = win();
    std::string text;
    if (w.captionsOn) text = w.feed ? w.feed->captions() : captionText(captionsOnScreen(state()));
    if (setWindowCaptions(text)) redrawVideo();
}

// The program's hint over its picture for a while, as it starts.
void showHint()
{
    if (win().hints) showMessage(std::string(programHint(win().programName)));
}

void present()
{
    win().frameWaiting = false;
    updateCaptions();
    presentVideo(windowFrame());
}

// Closing the window ends the program, and with it the run.
void closeWindow()
{
    win().closed = true;
    endRun(130);
}

void handleEvent(const SDL_Event& e);

TimelineWindow timelineWindow()
{
    const Window& w = win();
    if (!w.feed) return {w.runName, w.screenshotDir, w.recordingDir, w.bootSpeed, {}, {}, endRun};
    return {w.runName, w.screenshotDir, w.recordingDir, w.bootSpeed, w.feed->end, w.feed->fastForward, endRun};
}

void say(const std::string& text) { showMessage(text); }

// The machine waits here, inside the host's turn, so its clock stands still;
// the real clock it is paced against moves on by the time spent paused.
void pauseUntilKey()
{
    const std::uint64_t pausedAt = SDL_GetPerformanceCounter();
    showMessage("paused (any key goes on, Ctrl+F1 a frame back)", true);
    present();
    if (win().feed) win().feed->pause(true);
    SDL_Event e;
    while (!stopIsRequested()) {
        if (!SDL_WaitEventTimeout(&e, 100)) continue;
        if (e.type == SDL_QUIT) {
            closeWindow();
            break;
        }
        if (stepBackKey(e, timelineWindow(), say)) continue;
        // A modifier alone does not go on: it may begin Ctrl+F1.
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && !isModifier(e.key.keysym.scancode)) {
            win().hostHeldKey = e.key.keysym.scancode;
            break;
        }
        if (e.type == SDL_KEYUP) handleEvent(e);  // a key held when the pause began (Alt) is let go
        if (e.type == SDL_WINDOWEVENT) {
            redrawVideo();
            present();
        }
    }
    win().realStart += SDL_GetPerformanceCounter() - pausedAt;
    if (win().feed) win().feed->pause(false);
    overlayClear();
    redrawVideo();
    present();
}

// The picture's keys, Ctrl with F8 to F11: what each changes, and how.
std::string (*pictureKey(SDL_Scancode code))()
{
    switch (code) {
    case SDL_SCANCODE_F8: return nextScale;
    case SDL_SCANCODE_F9: return nextFilter;
    case SDL_SCANCODE_F10: return nextAspect;
    case SDL_SCANCODE_F11: return toggleCrt;
    default: return nullptr;
    }
}

// Alt+Enter, F12, the picture's keys and F9 (the captions): keys of the
// host, never the PC's. True when `e` was one.
bool hostKey(const SDL_Event& e)
{
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Scancode code = e.key.keysym.scancode;
    if (const auto change = down && (e.key.keysym.mod & KMOD_CTRL) ? pictureKey(code) : nullptr) {
        if (e.key.repeat == 0) showMessage(change());
        win().hostHeldKey = code;  // its release is the host's too
        return true;
    }
    if (down && code == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
        if (e.key.repeat == 0) toggleFullscreen();
        return true;
    }
    if (code == SDL_SCANCODE_F12) {
        if (down && e.key.repeat == 0) showMessage(saveScreenshot(windowFrame(), win().screenshotDir, win().programName));
        return true;
    }
    if (code == SDL_SCANCODE_F9) {
        if (down && e.key.repeat == 0) {
            win().captionsOn = !win().captionsOn;
            showMessage(win().captionsOn ? "captions: English (F9 turns them off)" : "captions: off");
        }
        return true;
    }
    return false;
}

// A host key, the keyboard's or a gamepad's, to the PC through the program's key map.
void toPc(PcKey host, bool down)
{
    const PcKey key = mappedKey(win().keymap, host);
    bool& pressed = win().pressed[static_cast<std::size_t>(key)];
    if (!down && !pressed && !state().keyboard.held[static_cast<std::size_t>(key)]) return;
    pressed = down;
    if (win().feed) win().feed->key(key, down);
    else takeHostKey(key, down);
}

void handleEvent(const SDL_Event& e)
{
    if (e.type == SDL_QUIT) closeWindow();
    if (e.type == SDL_WINDOWEVENT) redrawVideo();  // exposed, resized, restored...
    if (gamepadPlugged(e)) return;
    if (const auto pad = gamepadKey(e, win().controls)) return toPc(pad->key, pad->down);
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Scancode code = e.key.keysym.scancode;
    if (hostKey(e)) return;
    if (timelineKey(e, timelineWindow(), say)) {
        win().hostHeldKey = code;
        return;
    }
    if (code == SDL_SCANCODE_PAUSE) {
        if (down && e.key.repeat == 0) pauseUntilKey();
        return;
    }
    if (down && code == SDL_SCANCODE_F7 && (e.key.keysym.mod & KMOD_CTRL)) {
        if (e.key.repeat == 0) showMessage(toggleRecording(win().recordingDir, win().programName));
        win().hostHeldKey = code;
        return;
    }
    if (code == win().hostHeldKey) {
        if (!down) win().hostHeldKey = SDL_SCANCODE_UNKNOWN;
        return;
    }
    if (e.key.repeat != 0) return;  // the PC's keyboard makes its own repeats
    if (const auto host = pcKeyFor(code)) toPc(*host, down);
}

// Its events, DEMO_TIMEOUT and, when `mayPresent`, the present when one is due.
void pump(bool mayPresent = true)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    const std::uint64_t real = realNs();
    if (win().timeoutNs && real >= *win().timeoutNs && !win().timedOut) {
        std::fprintf(stderr, "DEMO_TIMEOUT: stopped after %llu ms of real time\n",
                     static_cast<unsigned long long>(*win().timeoutNs / kNsPerMs));
        win().timedOut = true;
        endRun(124);
    }
    win().nextPumpReal = real + kPumpEveryNs;
    if (mayPresent && real >= win().nextPresentReal) {
        if (overlayExpired(real)) redrawVideo();
        const bool changed = win().frameWaiting || videoNeedsRedraw();
        if (changed) present();
        win().stillPresents = changed ? 0 : win().stillPresents + 1;
        win().nextPresentReal = real + videoRefreshNs();
        win().catchingUp = false;
    }
}

// Waits until real time `untilNs` (to the millisecond after it, so that a
// wait ends in one sleep). A wait of a few milliseconds or more waits for
// the host's next event, handles it and ends there (true); a shorter one
// only sleeps, as asking the window system for its events costs more than
// the sleep.
bool waitForEvent(std::uint64_t untilNs)
{
    const std::uint64_t real = realNs();
    if (untilNs <= real) return false;
    const auto ms = static_cast<int>((untilNs - real + 999'999) / 1'000'000);
    if (untilNs - real < kPumpEveryNs) {
        SDL_Delay(static_cast<Uint32>(ms));
        return false;
    }
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms)) return false;
    handleEvent(e);
    return true;
}

// The host's turn while the machine runs on time or behind: its events, and
// the present unless it waits for the machine to catch up.
void pumpWhenDue()
{
    const std::uint64_t real = realNs();
    if (real >= win().nextPumpReal) pump(!win().catchingUp || real >= win().nextPresentReal + videoRefreshNs());
}

// The machine is at `machineNs`, the real clock behind it: the host's turn
// (the present shows the glass as it is now), then a sleep past the
// machine's time to the next present, or longer on a still screen, from
// which the machine catches up unpaced. A program that computes wakes the
// host once a present rather than every machine millisecond. An event ends
// the sleep, so that the machine takes it on time.
void sleepUntil(std::uint64_t machineNs)
{
    Window& w = win();
    std::uint64_t real = realNs();
    if (real >= std::min(w.nextPumpReal, w.nextPresentReal)) pump();
    if (real >= machineNs) return;
    const std::uint64_t still = w.stillPresents >= kStillPresents ? real + kStillSleepNs : 0;
    const std::uint64_t wake = std::max({machineNs, w.nextPresentReal, still});
    while (real < wake && !waitForEvent(wake)) real = realNs();
    w.catchingUp = true;
}

// Each frame the monitor completes: shown at the next present where it
// changed, and recorded.
void onFrameScanned()
{
    const std::uint64_t version = shownFrameVersion();
    if (win().glassSeen != version) win().frameWaiting = true;
    win().glassSeen = version;
    recordShownFrame();
}

std::string startWindowHost(const Settings& settings, const std::string& programName)
{
    std::string whyNot = openVideo(settings, windowTitle(programName));
    // A run started again on a state had its window a moment ago: a busy
    // display may be slow to take the new process's connection.
    for (int tries = 0; !whyNot.empty() && restartedOnState() && tries < kDisplayRetries; ++tries) {
        SDL_Delay(kDisplayRetryMs);
        whyNot = openVideo(settings, windowTitle(programName));
    }
    if (!whyNot.empty()) return whyNot;
    Window& w = win();
    w.programName = w.runName = programName;
    w.controls = programControls(programName);
    openGamepads();
    w.screenshotDir = settings.screenshotDir;
    w.recordingDir = settings.recordingDir;
    w.bootSpeed = settings.speed;
    w.keymap = programKeyMap(settings, programName);  // the user's, else the program's own
    w.captionsOn = settings.captions == Captions::English;
    w.realStart = SDL_GetPerformanceCounter();
    if (settings.timeoutMs) w.timeoutNs = *settings.timeoutMs * kNsPerMs;
    attachHost(realTimeHooks({realNs, pumpWhenDue, sleepUntil}, onFrameScanned));
    if (!settings.record.empty()) showMessage(startRecording(settings.record));
    w.hints = settings.hints;
    if (pauseWhenLoaded() && settings.loadAtNs) at(*settings.loadAtNs, pauseUntilKey);
    else showHint();
    present();
    return {};
}

void feedWindowHost(std::optional<WindowFeed> feed)
{
    win().feed = std::move(feed);
    redrawVideo();
}

void setWindowHostTitle(const std::string& programName)
{
    win().programName = programName;
    win().controls = programControls(programName);
    setVideoTitle(windowTitle(programName));
    showHint();
}

void setWindowHostKeyMap(std::vector<KeyMapping> map)
{
    win().keymap = std::move(map);
}

void serveWindowHost()
{
    Window& w = win();
    if (w.feed && w.feed->frame(w.fed)) w.frameWaiting = true;
    pump();
    // The feed is looked at once a refresh (on a still screen every
    // kStillSleepNs); the host's events as they come.
    const std::uint64_t still = w.stillPresents >= kStillPresents ? realNs() + kStillSleepNs : 0;
    waitForEvent(std::max(w.nextPresentReal, still));
}

void holdWindowHostOnTextEnding()
{
    Window& w = win();
    if (w.closed) return;
    setVideoTitle(windowTitle(w.programName) + " (ended: any key closes the window)");
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);  // keys meant for the program, pressed before its end
    redrawVideo();
    while (!stopIsRequested()) {
        const std::uint64_t real = realNs();
        if (w.timeoutNs && real >= *w.timeoutNs) return;
        if (real > nowNs()) advanceClock(real - nowNs());
        if (real >= w.nextPresentReal) {
            if (w.frameWaiting || videoNeedsRedraw()) present();
            w.nextPresentReal = real + videoRefreshNs();
        }
        std::uint64_t wake = real + kHoldLookNs;
        if (const std::uint64_t blink = nextBlinkNs(); blink != UINT64_MAX && blink > nowNs())
            wake = std::min(wake, real + (blink - nowNs()));
        if (w.frameWaiting || videoNeedsRedraw()) wake = std::min(wake, w.nextPresentReal);
        if (w.timeoutNs) wake = std::min(wake, *w.timeoutNs);
        const auto ms = static_cast<int>(std::max<std::uint64_t>(1, (wake - std::min(wake, real) + 999'999) / 1'000'000));
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, ms)) continue;
        if (e.type == SDL_QUIT) return;
        if (e.type == SDL_WINDOWEVENT) redrawVideo();
        if (e.type == SDL_KEYDOWN && !hostKey(e) && e.key.repeat == 0 && !isModifier(e.key.keysym.scancode)) return;
    }
}

void stopWindowHost()
{
    closeGamepads();
    closeVideo();
    win() = Window{};
}

}  // namespace

}  // namespace platform

extern "C" [[gnu::visibility("default")]] const platform::WindowHostEntry kavdemosWindowHost{
    kKavdemosVersion,
    sizeof(platform::WindowHostEntry),
    platform::startWindowHost,
    platform::hiddenVideoDriver,
    platform::holdWindowHostOnTextEnding,
    platform::stopWindowHost,
    platform::feedWindowHost,
    platform::setWindowHostTitle,
    platform::setWindowHostKeyMap,
    platform::serveWindowHost,
};
