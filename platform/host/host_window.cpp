// The window host: the machine in real time, its screen in an SDL2 window
// at 4:3 as a CRT shows it, the host's keys as the PC's keys.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/png.h"

namespace platform {

namespace {

inline constexpr std::uint64_t kPaceStepNs = 1'000'000;   // look at the real clock every machine ms
inline constexpr std::uint64_t kPumpEveryNs = 4'000'000;  // handle host events every 4 real ms
inline constexpr std::uint64_t kCatchUpNs = 100'000'000;  // further behind than this, skip ahead

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;    // 320x200, the frame through the DAC
    SDL_Texture* upscaled = nullptr;  // an integer multiple, scaled blocky
    int upscale = 0;
    bool integerScale = false;
    std::uint64_t refreshNs = 16'666'667;
    std::uint64_t realStart = 0;      // performance counter at boot
    std::uint64_t nextPaceNs = 0;     // machine time of the next look at the real clock
    std::uint64_t nextPumpReal = 0;
    std::uint64_t nextPresentReal = 0;
    bool frameWaiting = false;
    bool inHook = false;
    std::string programName;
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

std::optional<PcKey> pcKeyFor(SDL_Scancode code)
{
    static const std::array<std::pair<SDL_Scancode, PcKey>, 102> map{{
        {SDL_SCANCODE_ESCAPE, PcKey::Esc}, {SDL_SCANCODE_1, PcKey::Digit1}, {SDL_SCANCODE_2, PcKey::Digit2},
        {SDL_SCANCODE_3, PcKey::Digit3}, {SDL_SCANCODE_4, PcKey::Digit4}, {SDL_SCANCODE_5, PcKey::Digit5},
        {SDL_SCANCODE_6, PcKey::Digit6}, {SDL_SCANCODE_7, PcKey::Digit7}, {SDL_SCANCODE_8, PcKey::Digit8},
        {SDL_SCANCODE_9, PcKey::Digit9}, {SDL_SCANCODE_0, PcKey::Digit0}, {SDL_SCANCODE_MINUS, PcKey::Minus},
        {SDL_SCANCODE_EQUALS, PcKey::Equals}, {SDL_SCANCODE_BACKSPACE, PcKey::Backspace},
        {SDL_SCANCODE_TAB, PcKey::Tab}, {SDL_SCANCODE_Q, PcKey::Q}, {SDL_SCANCODE_W, PcKey::W},
        {SDL_SCANCODE_E, PcKey::E}, {SDL_SCANCODE_R, PcKey::R}, {SDL_SCANCODE_T, PcKey::T},
        {SDL_SCANCODE_Y, PcKey::Y}, {SDL_SCANCODE_U, PcKey::U}, {SDL_SCANCODE_I, PcKey::I},
        {SDL_SCANCODE_O, PcKey::O}, {SDL_SCANCODE_P, PcKey::P}, {SDL_SCANCODE_LEFTBRACKET, PcKey::LeftBracket},
        {SDL_SCANCODE_RIGHTBRACKET, PcKey::RightBracket}, {SDL_SCANCODE_RETURN, PcKey::Enter},
        {SDL_SCANCODE_LCTRL, PcKey::LeftCtrl}, {SDL_SCANCODE_RCTRL, PcKey::LeftCtrl},
        {SDL_SCANCODE_A, PcKey::A}, {SDL_SCANCODE_S, PcKey::S}, {SDL_SCANCODE_D, PcKey::D},
        {SDL_SCANCODE_F, PcKey::F}, {SDL_SCANCODE_G, PcKey::G}, {SDL_SCANCODE_H, PcKey::H},
        {SDL_SCANCODE_J, PcKey::J}, {SDL_SCANCODE_K, PcKey::K}, {SDL_SCANCODE_L, PcKey::L},
        {SDL_SCANCODE_SEMICOLON, PcKey::Semicolon}, {SDL_SCANCODE_APOSTROPHE, PcKey::Apostrophe},
        {SDL_SCANCODE_GRAVE, PcKey::Backquote}, {SDL_SCANCODE_LSHIFT, PcKey::LeftShift},
        {SDL_SCANCODE_BACKSLASH, PcKey::Backslash}, {SDL_SCANCODE_Z, PcKey::Z}, {SDL_SCANCODE_X, PcKey::X},
        {SDL_SCANCODE_C, PcKey::C}, {SDL_SCANCODE_V, PcKey::V}, {SDL_SCANCODE_B, PcKey::B},
        {SDL_SCANCODE_N, PcKey::N}, {SDL_SCANCODE_M, PcKey::M}, {SDL_SCANCODE_COMMA, PcKey::Comma},
        {SDL_SCANCODE_PERIOD, PcKey::Period}, {SDL_SCANCODE_SLASH, PcKey::Slash},
        {SDL_SCANCODE_RSHIFT, PcKey::RightShift}, {SDL_SCANCODE_LALT, PcKey::LeftAlt},
        {SDL_SCANCODE_RALT, PcKey::LeftAlt}, {SDL_SCANCODE_SPACE, PcKey::Space},
        {SDL_SCANCODE_CAPSLOCK, PcKey::CapsLock}, {SDL_SCANCODE_F1, PcKey::F1}, {SDL_SCANCODE_F2, PcKey::F2},
        {SDL_SCANCODE_F3, PcKey::F3}, {SDL_SCANCODE_F4, PcKey::F4}, {SDL_SCANCODE_F5, PcKey::F5},
        {SDL_SCANCODE_F6, PcKey::F6}, {SDL_SCANCODE_F7, PcKey::F7}, {SDL_SCANCODE_F8, PcKey::F8},
        {SDL_SCANCODE_F9, PcKey::F9}, {SDL_SCANCODE_F10, PcKey::F10}, {SDL_SCANCODE_F11, PcKey::F11},
        {SDL_SCANCODE_NUMLOCKCLEAR, PcKey::NumLock}, {SDL_SCANCODE_SCROLLLOCK, PcKey::ScrollLock},
        {SDL_SCANCODE_KP_7, PcKey::Kp7}, {SDL_SCANCODE_KP_8, PcKey::Kp8}, {SDL_SCANCODE_KP_9, PcKey::Kp9},
        {SDL_SCANCODE_KP_MINUS, PcKey::KpMinus}, {SDL_SCANCODE_KP_4, PcKey::Kp4},
        {SDL_SCANCODE_KP_5, PcKey::Kp5}, {SDL_SCANCODE_KP_6, PcKey::Kp6},
        {SDL_SCANCODE_KP_PLUS, PcKey::KpPlus}, {SDL_SCANCODE_KP_1, PcKey::Kp1},
        {SDL_SCANCODE_KP_2, PcKey::Kp2}, {SDL_SCANCODE_KP_3, PcKey::Kp3}, {SDL_SCANCODE_KP_0, PcKey::Kp0},
        {SDL_SCANCODE_KP_PERIOD, PcKey::KpPeriod}, {SDL_SCANCODE_KP_MULTIPLY, PcKey::KpStar},
        {SDL_SCANCODE_KP_DIVIDE, PcKey::KpSlash}, {SDL_SCANCODE_KP_ENTER, PcKey::KpEnter},
        {SDL_SCANCODE_INSERT, PcKey::Insert}, {SDL_SCANCODE_HOME, PcKey::Home},
        {SDL_SCANCODE_PAGEUP, PcKey::PageUp}, {SDL_SCANCODE_DELETE, PcKey::Delete},
        {SDL_SCANCODE_END, PcKey::End}, {SDL_SCANCODE_PAGEDOWN, PcKey::PageDown},
        {SDL_SCANCODE_UP, PcKey::Up}, {SDL_SCANCODE_LEFT, PcKey::Left}, {SDL_SCANCODE_DOWN, PcKey::Down},
        {SDL_SCANCODE_RIGHT, PcKey::Right},
    }};
    for (const auto& [sdl, pc] : map)
        if (sdl == code) return pc;
    return std::nullopt;
}

void saveScreenshot()
{
    namespace fs = std::filesystem;
    for (int n = 1; n < 10000; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "%s-%04d.png", win().programName.c_str(), n);
        if (fs::exists(name)) continue;
        if (writePng(name, kScreenshotWidth, kScreenshotHeight, screenshotRgb(shownFrame())))
            std::fprintf(stderr, "screenshot: %s\n", (fs::current_path() / name).c_str());
        else
            std::fprintf(stderr, "screenshot: cannot write %s\n", name);
        return;
    }
}

// The 4:3 rectangle the screen fills inside the window's output.
SDL_Rect screenRect()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(win().renderer, &w, &h);
    int rw = w, rh = w * 3 / 4;
    if (rh > h) {
        rh = h;
        rw = h * 4 / 3;
    }
    if (win().integerScale) {
        const int n = std::max(1, std::min(w / 320, h / 240));
        rw = 320 * n;
        rh = 240 * n;
    }
    return {(w - rw) / 2, (h - rh) / 2, rw, rh};
}

void present()
{
    const DisplayFrame& frame = shownFrame();
    const std::vector<std::uint8_t> rgb = frameToRgb(frame);
    SDL_UpdateTexture(win().screen, nullptr, rgb.data(), 320 * 3);
    const SDL_Rect rect = screenRect();
    // Blocky: nearest to the integer multiple that covers the rectangle, then smooth to fit.
    const int upscale = std::max(1, static_cast<int>(std::ceil(std::max(rect.w / 320.0, rect.h / 200.0))));
    if (upscale != win().upscale) {
        if (win().upscaled) SDL_DestroyTexture(win().upscaled);
        win().upscaled = SDL_CreateTexture(win().renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                         320 * upscale, 200 * upscale);
        if (win().upscaled) SDL_SetTextureScaleMode(win().upscaled, SDL_ScaleModeLinear);
        win().upscale = upscale;
    }
    SDL_SetRenderDrawColor(win().renderer, 0, 0, 0, 255);
    if (win().upscaled && SDL_SetRenderTarget(win().renderer, win().upscaled) == 0) {
        SDL_RenderCopy(win().renderer, win().screen, nullptr, nullptr);
        SDL_SetRenderTarget(win().renderer, nullptr);
        SDL_RenderClear(win().renderer);
        SDL_RenderCopy(win().renderer, win().upscaled, nullptr, &rect);
    } else {
        SDL_RenderClear(win().renderer);
        SDL_RenderCopy(win().renderer, win().screen, nullptr, &rect);
    }
    SDL_RenderPresent(win().renderer);
    win().frameWaiting = false;
}

void handleEvent(const SDL_Event& e)
{
    if (e.type == SDL_QUIT) haltProgram(130);
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Scancode code = e.key.keysym.scancode;
    if (down && code == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
        if (e.key.repeat == 0) {
            const bool full = (SDL_GetWindowFlags(win().window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(win().window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        return;
    }
    if (code == SDL_SCANCODE_F12) {
        if (down && e.key.repeat == 0) saveScreenshot();
        return;
    }
    if (e.key.repeat != 0) return;  // the PC's keyboard makes its own repeats
    if (const auto key = pcKeyFor(code)) down ? pressKey(*key) : releaseKey(*key);
}

void pump()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    const std::uint64_t real = realNs();
    win().nextPumpReal = real + kPumpEveryNs;
    if (real >= win().nextPresentReal) {
        if (win().frameWaiting) present();
        win().nextPresentReal = real + win().refreshNs;
    }
}

// Sleep until real time reaches the machine's, handling events meanwhile.
void sleepUntil(std::uint64_t machineNs)
{
    for (;;) {
        const std::uint64_t real = realNs();
        if (real >= std::min(win().nextPumpReal, win().nextPresentReal)) pump();
        if (real >= machineNs) return;
        const std::uint64_t wakeAt = std::min({machineNs, win().nextPumpReal, win().nextPresentReal});
        if (wakeAt > real) SDL_Delay(static_cast<Uint32>(std::max<std::uint64_t>(1, (wakeAt - real) / 1'000'000)));
    }
}

void onSafePoint()
{
    if (win().inHook || nowNs() < win().nextPaceNs) return;
    win().inHook = true;
    const std::uint64_t machine = nowNs();
    win().nextPaceNs = machine + kPaceStepNs;
    const std::uint64_t real = realNs();
    if (real >= win().nextPumpReal) pump();
    if (machine > real) sleepUntil(machine);             // costs are floors: never run ahead
    else if (real - machine > kCatchUpNs) advanceClock(real - machine);  // the host fell behind
    win().inHook = false;
}

void onWaitUntil(std::uint64_t machineNs)
{
    if (win().inHook) return;
    win().inHook = true;
    sleepUntil(machineNs);
    win().inHook = false;
}

}  // namespace

bool startWindow(const Settings& settings, const std::string& programName)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    const std::string title = "kavdemos: " + programName;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    win().window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  320 * settings.scale, 240 * settings.scale, flags);
    if (!win().window) {
        SDL_Quit();
        return false;
    }
    win().renderer = SDL_CreateRenderer(win().window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!win().renderer) win().renderer = SDL_CreateRenderer(win().window, -1, SDL_RENDERER_SOFTWARE);
    if (!win().renderer) {
        SDL_DestroyWindow(win().window);
        SDL_Quit();
        return false;
    }
    win().screen = SDL_CreateTexture(win().renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, 320, 200);
    SDL_SetTextureScaleMode(win().screen, SDL_ScaleModeNearest);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        win().refreshNs = 1'000'000'000u / static_cast<std::uint64_t>(mode.refresh_rate);
    win().integerScale = settings.integerScale;
    win().programName = programName;
    win().realStart = SDL_GetPerformanceCounter();
    attachHost({onSafePoint, onWaitUntil, [] { win().frameWaiting = true; }});
    present();
    return true;
}

void stopWindow()
{
    if (win().upscaled) SDL_DestroyTexture(win().upscaled);
    if (win().screen) SDL_DestroyTexture(win().screen);
    if (win().renderer) SDL_DestroyRenderer(win().renderer);
    if (win().window) SDL_DestroyWindow(win().window);
    SDL_Quit();
    win() = Window{};
}

}  // namespace platform
