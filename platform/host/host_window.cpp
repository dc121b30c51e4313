// The window host: the machine in real time, its screen in an SDL2 window
// at 4:3 as a CRT shows it, the host's keys as the PC's keys.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/display_loss.h"
#include "platform/host_overlay.h"
#include "platform/host_pacing.h"
#include "platform/host_recording.h"
#include "platform/machine.h"
#include "platform/png.h"
#include "platform/window_scale.h"

namespace platform {

namespace {

inline constexpr std::uint64_t kPumpEveryNs = 4'000'000;  // handle host events every 4 real ms

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;    // the frame's size: 320x200 graphics, 640x400 text
    int screenWidth = 0, screenHeight = 0;
    std::vector<std::uint32_t> xrgb;
    SDL_Texture* sharp = nullptr;     // the `sharp` filter's blocky whole multiple of it
    int sharpScale = 0;
    bool integerScale = false;
    Aspect aspect = Aspect::Crt;
    Filter filter = Filter::Nearest;
    // What the window shows: the frame last presented and where. A present
    // of the same frame in the same place is skipped, unless the window
    // system asked for the window to be drawn again.
    DisplayFrame presented;
    SDL_Rect presentedRect{};
    bool redraw = true;
    std::uint64_t refreshNs = 16'666'667;
    std::uint64_t realStart = 0;      // performance counter at boot
    std::uint64_t nextPaceNs = 0;     // machine time of the next look at the real clock
    std::uint64_t nextPumpReal = 0;
    std::uint64_t nextPresentReal = 0;
    bool frameWaiting = false;
    bool inHook = false;
    bool closed = false;              // the user closed the window
    std::optional<std::uint64_t> timeoutNs;  // DEMO_TIMEOUT, in real time since boot
    bool timedOut = false;            // told, and the run ended
    std::string programName;
    std::string screenshotDir;
    std::string recordingDir;
    std::vector<KeyMapping> keymap;
    // A key the host took (the one that ended a pause, Ctrl+F7's F7): its
    // release does not go to the PC either.
    SDL_Scancode hostHeldKey = SDL_SCANCODE_UNKNOWN;
    std::optional<WindowFeed> feed;   // another process runs the machine
    DisplayFrame fed;                 // the feed's latest frame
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
    haltProgram(status);
}

// A host message over the picture; the window is drawn again to show it.
void showMessage(const std::string& text, bool lasting = false)
{
    overlayShow(text, realNs(), lasting);
    win().redraw = true;
}

// The first free "PROGRAM-NNNN.EXT" in `dir`, as an absolute path; empty when all are taken.
std::string freshCapturePath(const std::string& dir, const char* extension)
{
    namespace fs = std::filesystem;
    for (int n = 1; n < 10000; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "%s-%04d.%s", win().programName.c_str(), n, extension);
        const fs::path path = fs::absolute(fs::path(dir) / name);
        if (!fs::exists(path)) return path.string();
    }
    return {};
}

void saveScreenshot()
{
    const std::string path = freshCapturePath(win().screenshotDir, "png");
    if (path.empty()) return;
    if (writePng(path, kScreenshotWidth, kScreenshotHeight, screenshotRgb(windowFrame())))
        showMessage("screenshot saved: " + path);
    else
        showMessage("screenshot: cannot write " + path);
}

// Ctrl+F7: a recording starts in the recordings' folder, or the one going is saved.
void toggleRecording()
{
    if (isRecording()) {
        showMessage(stopRecording().message);
        return;
    }
    const std::string path = freshCapturePath(win().recordingDir, "webp");
    if (!path.empty()) showMessage(startRecording(path));
}

// The rectangle the screen fills inside the window's output.
SDL_Rect screenRect()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(win().renderer, &w, &h);
    const ScreenRect r = platform::screenRect(w, h, win().aspect, win().integerScale);
    return {r.x, r.y, r.w, r.h};
}

// A texture of the frame's size. RGB888 (no alpha, so nothing is blended)
// is what the window's surface holds, so the software renderer's scaled copy
// converts nothing.
void sizeTexture(int width, int height)
{
    Window& w = win();
    if (w.screen && w.screenWidth == width && w.screenHeight == height) return;
    if (w.screen) SDL_DestroyTexture(w.screen);
    w.screen = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_SetTextureScaleMode(w.screen, w.filter == Filter::Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    w.sharpScale = 0;  // the sharp picture is a multiple of the new size
    w.screenWidth = width;
    w.screenHeight = height;
    w.xrgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// The frame as the monitor showed it into a texture of its size, one XRGB
// word a pixel.
void upload(const DisplayFrame& frame)
{
    sizeTexture(frame.width, frame.height);
    std::vector<std::uint32_t>& xrgb = win().xrgb;
    for (std::size_t i = 0; i < xrgb.size(); ++i)
        xrgb[i] = std::uint32_t{frame.rgb[3 * i]} << 16 | std::uint32_t{frame.rgb[3 * i + 1]} << 8 | frame.rgb[3 * i + 2];
    SDL_UpdateTexture(win().screen, nullptr, xrgb.data(), frame.width * 4);
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The `sharp` filter's intermediate picture: the screen blocky at the whole
// multiple that covers `rect`, made again when that multiple changes.
SDL_Texture* sharpTexture(const SDL_Rect& rect)
{
    Window& w = win();
    const int scale = std::max(1, static_cast<int>(std::ceil(std::max(rect.w / double(w.screenWidth), rect.h / double(w.screenHeight)))));
    if (scale != w.sharpScale) {
        if (w.sharp) SDL_DestroyTexture(w.sharp);
        w.sharp = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    w.screenWidth * scale, w.screenHeight * scale);
        if (w.sharp) SDL_SetTextureScaleMode(w.sharp, SDL_ScaleModeLinear);
        w.sharpScale = scale;
    }
    return w.sharp;
}

// The screen texture into its rectangle through the chosen filter: nearest
// and smooth in one pass (the texture's own scale mode), sharp in two.
void drawScreen(const SDL_Rect& rect)
{
    Window& w = win();
    SDL_Texture* sharp = w.filter == Filter::Sharp ? sharpTexture(rect) : nullptr;
    if (sharp && SDL_SetRenderTarget(w.renderer, sharp) == 0) {
        SDL_RenderCopy(w.renderer, w.screen, nullptr, nullptr);
        SDL_SetRenderTarget(w.renderer, nullptr);
        SDL_RenderCopy(w.renderer, sharp, nullptr, &rect);
        return;
    }
    SDL_RenderCopy(w.renderer, w.screen, nullptr, &rect);
}

// The frame into its texture, which is scaled into its rectangle.
void present()
{
    win().frameWaiting = false;
    const DisplayFrame& frame = windowFrame();
    const SDL_Rect rect = screenRect();
    Window& w = win();
    if (!w.redraw && sameRect(rect, w.presentedRect) && frame == w.presented) return;
    upload(frame);
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(w.renderer, &outputW, &outputH);
    if (w.redraw || rect.w < outputW || rect.h < outputH) {  // black bars, or where a message was
        SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
        SDL_RenderClear(w.renderer);
    }
    drawScreen(rect);
    overlayDraw(w.renderer);
    SDL_RenderPresent(w.renderer);
    w.presented = frame;
    w.presentedRect = rect;
    w.redraw = false;
}

// Closing the window ends the program, and with it the run.
void closeWindow()
{
    win().closed = true;
    endRun(130);
}

// Shift, Ctrl, Alt and the system keys alone: Alt+Enter begins with Alt.
bool isModifier(SDL_Scancode code)
{
    return code == SDL_SCANCODE_LSHIFT || code == SDL_SCANCODE_RSHIFT || code == SDL_SCANCODE_LCTRL ||
           code == SDL_SCANCODE_RCTRL || code == SDL_SCANCODE_LALT || code == SDL_SCANCODE_RALT ||
           code == SDL_SCANCODE_LGUI || code == SDL_SCANCODE_RGUI;
}

void handleEvent(const SDL_Event& e);

// The machine waits here, inside the host's turn, so its clock stands still;
// the real clock it is paced against moves on by the time spent paused.
void pauseUntilKey()
{
    const std::uint64_t pausedAt = SDL_GetPerformanceCounter();
    showMessage("paused (any key goes on)", true);
    present();
    if (win().feed) win().feed->pause(true);
    SDL_Event e;
    while (!stopIsRequested()) {
        if (!SDL_WaitEventTimeout(&e, 100)) continue;
        if (e.type == SDL_QUIT) {
            closeWindow();
            break;
        }
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
            win().hostHeldKey = e.key.keysym.scancode;
            break;
        }
        if (e.type == SDL_KEYUP) handleEvent(e);  // a key held when the pause began (Alt) is let go
        if (e.type == SDL_WINDOWEVENT) {
            win().redraw = true;
            present();
        }
    }
    win().realStart += SDL_GetPerformanceCounter() - pausedAt;
    if (win().feed) win().feed->pause(false);
    overlayClear();
    win().redraw = true;
    present();
}

// Alt+Enter and F12: keys of the host, never the PC's. True when `e` was one.
bool hostKey(const SDL_Event& e)
{
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Scancode code = e.key.keysym.scancode;
    if (down && code == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
        if (e.key.repeat == 0) {
            const bool full = (SDL_GetWindowFlags(win().window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(win().window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        return true;
    }
    if (code == SDL_SCANCODE_F12) {
        if (down && e.key.repeat == 0) saveScreenshot();
        return true;
    }
    return false;
}

void handleEvent(const SDL_Event& e)
{
    if (e.type == SDL_QUIT) closeWindow();
    if (e.type == SDL_WINDOWEVENT) win().redraw = true;  // exposed, resized, restored...
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Scancode code = e.key.keysym.scancode;
    if (hostKey(e)) return;
    if (code == SDL_SCANCODE_PAUSE) {
        if (down && e.key.repeat == 0) pauseUntilKey();
        return;
    }
    if (down && code == SDL_SCANCODE_F7 && (e.key.keysym.mod & KMOD_CTRL)) {
        if (e.key.repeat == 0) toggleRecording();
        win().hostHeldKey = code;
        return;
    }
    if (code == win().hostHeldKey) {
        if (!down) win().hostHeldKey = SDL_SCANCODE_UNKNOWN;
        return;
    }
    if (e.key.repeat != 0) return;  // the PC's keyboard makes its own repeats
    if (const auto host = pcKeyFor(code)) {
        const PcKey key = mappedKey(win().keymap, *host);
        if (win().feed) win().feed->key(key, down);
        else down ? pressKey(key) : releaseKey(key);
    }
}

void pump()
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
    if (real >= win().nextPresentReal) {
        if (overlayExpired(real)) win().redraw = true;
        if (win().frameWaiting || win().redraw) present();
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

// OpenGL without a GPU (a virtual X server, a machine without drivers) is
// Mesa drawing in software on threads of its own: measured under Xvfb, the
// window then costs pcxshow one and a half cores, SDL's own software
// renderer a fifth of one.
bool drawsInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (std::string_view(info.name).find("opengl") == std::string_view::npos) return false;
    constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER: the name of the GL implementation
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    const std::string_view gl(name);
    for (const std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(software) != std::string_view::npos) return true;
    return false;
}

// Without a render node (/dev/dri/renderD*) there is no GPU for OpenGL to
// use, and trying it would start the software rasteriser's threads.
bool hasRenderNode()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

// SDL's software renderer draws into the window's surface, which SDL would
// otherwise keep as a texture of an accelerated renderer of its own: OpenGL
// again. The surface is made the window system's plain image instead.
SDL_Renderer* createSoftwareRenderer(SDL_Window* window)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// SDL_RENDER_DRIVER names SDL's renderer outright (software, opengl,
// opengles2); otherwise the accelerated one where there is a GPU, unless it
// still draws in software.
SDL_Renderer* createRenderer(SDL_Window* window)
{
    if (const char* wanted = SDL_getenv("SDL_RENDER_DRIVER"); wanted && *wanted) {
        std::string known;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
            if (SDL_strcasecmp(info.name, wanted) == 0)
                return info.flags & SDL_RENDERER_SOFTWARE ? createSoftwareRenderer(window)
                                                          : SDL_CreateRenderer(window, i, 0);
            known += (known.empty() ? "" : ", ") + std::string(info.name);
        }
        std::fprintf(stderr, "SDL_RENDER_DRIVER: expected one of %s, not '%s'\n", known.c_str(), wanted);
        std::exit(2);
    }
    SDL_Renderer* renderer = hasRenderNode() ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer && drawsInSoftware(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer ? renderer : createSoftwareRenderer(window);
}

void onSafePoint()
{
    if (win().inHook || nowNs() < win().nextPaceNs) return;
    win().inHook = true;
    const std::uint64_t machine = nowNs();
    win().nextPaceNs = machine + kPaceStepNs;
    const std::uint64_t real = realNs();
    if (real >= win().nextPumpReal) pump();
    const Pace p = pace(machine, real);
    if (p.action == PaceAction::Sleep) sleepUntil(p.ns);
    else if (p.action == PaceAction::SkipAhead) advanceClock(p.ns);
    win().inHook = false;
}

void onWaitUntil(std::uint64_t machineNs)
{
    if (win().inHook) return;
    win().inHook = true;
    sleepUntil(machineNs);
    win().inHook = false;
}

// Each frame the monitor completes: shown at the next present, and recorded.
void onFrameScanned()
{
    win().frameWaiting = true;
    recordShownFrame();
}

// The first size of the window, cut down to the desktop's usable area.
int firstScale(const Settings& settings)
{
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    const WindowScale fit = windowScale(settings.scale, usable.w, usable.h, settings.aspect);
    if (fit.clamped)
        std::fprintf(stderr, "DEMO_SCALE: %d does not fit the desktop (%dx%d); the window starts at %d\n",
                     *settings.scale, usable.w, usable.h, fit.scale);
    return fit.scale;
}

}  // namespace

std::string startWindow(const Settings& settings, const std::string& programName)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::string("SDL has no video: ") + SDL_GetError();
    endOnDisplayLoss();
    const std::string title = "kavdemos: " + programName;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int scale = firstScale(settings);
    win().window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kScreenWidth * scale, screenHeight(settings.aspect) * scale, flags);
    if (!win().window) {
        const std::string why = std::string("SDL cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return why;
    }
    win().renderer = createRenderer(win().window);
    if (!win().renderer) {
        const std::string why = std::string("SDL cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(win().window);
        SDL_Quit();
        return why;
    }
    if (settings.vsync) SDL_RenderSetVSync(win().renderer, 1);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        win().refreshNs = 1'000'000'000u / static_cast<std::uint64_t>(mode.refresh_rate);
    win().integerScale = settings.integerScale;
    win().aspect = settings.aspect;
    win().filter = settings.filter;
    win().programName = programName;
    win().screenshotDir = settings.screenshotDir;
    win().recordingDir = settings.recordingDir;
    win().keymap = settings.keymap;
    overlayOpen();
    win().realStart = SDL_GetPerformanceCounter();
    if (settings.timeoutMs) win().timeoutNs = *settings.timeoutMs * kNsPerMs;
    attachHost({onSafePoint, onWaitUntil, onFrameScanned});
    if (!settings.record.empty()) showMessage(startRecording(settings.record));
    present();
    return {};
}

void feedWindow(std::optional<WindowFeed> feed)
{
    win().feed = std::move(feed);
    win().redraw = true;
}

void setWindowTitle(const std::string& programName)
{
    win().programName = programName;
    SDL_SetWindowTitle(win().window, ("kavdemos: " + programName).c_str());
}

void setWindowKeyMap(std::vector<KeyMapping> map)
{
    win().keymap = std::move(map);
}

void serveWindow()
{
    win().frameWaiting = true;
    pump();
    const std::uint64_t real = realNs();
    const std::uint64_t wakeAt = std::min(win().nextPumpReal, win().nextPresentReal);
    if (wakeAt > real) SDL_Delay(static_cast<Uint32>(std::max<std::uint64_t>(1, (wakeAt - real) / 1'000'000)));
}

void holdWindowOnTextEnding()
{
    Window& w = win();
    if (w.closed) return;
    const std::string title = "kavdemos: " + w.programName + " (ended: any key closes the window)";
    SDL_SetWindowTitle(w.window, title.c_str());
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);  // keys meant for the program, pressed before its end
    w.redraw = true;
    while (!stopIsRequested()) {
        const std::uint64_t real = realNs();
        if (w.timeoutNs && real >= *w.timeoutNs) return;
        if (real > nowNs()) advanceClock(real - nowNs());
        if (real >= w.nextPresentReal) {
            if (w.frameWaiting || w.redraw) present();
            w.nextPresentReal = real + w.refreshNs;
        }
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 10)) continue;
        if (e.type == SDL_QUIT) return;
        if (e.type == SDL_WINDOWEVENT) w.redraw = true;
        if (e.type == SDL_KEYDOWN && !hostKey(e) && e.key.repeat == 0 && !isModifier(e.key.keysym.scancode)) return;
    }
}

std::string hiddenWindowDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "none";
    return name == "offscreen" || name == "dummy" || name == "none" ? std::string(name) : std::string();
}

void stopWindow()
{
    overlayClose();
    if (win().sharp) SDL_DestroyTexture(win().sharp);
    if (win().screen) SDL_DestroyTexture(win().screen);
    if (win().renderer) SDL_DestroyRenderer(win().renderer);
    if (win().window) SDL_DestroyWindow(win().window);
    SDL_Quit();
    win() = Window{};
}

}  // namespace platform
