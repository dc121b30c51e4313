// The window's video: which renderer draws, the frame's texture, its scaling
// at 4:3 as a CRT shows it, and the present.
#include "window_video.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/display_loss.h"
#include "platform/host_overlay.h"
#include "platform/printable.h"
#include "platform/window_scale.h"
#include "window_captions.h"

namespace platform {

namespace {

struct Video {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;    // the frame's size: 320x200 graphics, 720x400 text
    int screenWidth = 0, screenHeight = 0;
    std::vector<std::uint32_t> xrgb;
    SDL_Texture* sharp = nullptr;     // the `sharp` filter's blocky whole multiple of it
    int sharpScale = 0;
    bool integerScale = false;
    Aspect aspect = Aspect::Crt;
    Filter filter = Filter::Nearest;
    bool crt = false;                 // scanlines, where a screen line is 3 output rows or more
    // What the window shows: the frame last presented and where. A present
    // of the same frame in the same place is skipped, unless the window
    // system asked for the window to be drawn again.
    int presentedWidth = 0, presentedHeight = 0;
    std::vector<std::uint8_t> presented;  // its pixels
    SDL_Rect presentedRect{};
    bool redraw = true;
    std::uint64_t refreshNs = 16'666'667;
    int windowedW = 0, windowedH = 0;  // the window's size before fullscreen
};

// Reached from start-up code and exit handlers, so it is made on first use
// and outlives every static destructor.
Video& video()
{
    static auto* v = new Video;
    return *v;
}

// The rectangle the screen fills inside the window's output.
SDL_Rect screenRect()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(video().renderer, &w, &h);
    const ScreenRect r = platform::screenRect(w, h, video().aspect, video().integerScale);
    return {r.x, r.y, r.w, r.h};
}

// A texture of the frame's size. RGB888 (no alpha, so nothing is blended)
// is what the window's surface holds, so the software renderer's scaled copy
// converts nothing.
void sizeTexture(int width, int height)
{
    Video& v = video();
    if (v.screen && v.screenWidth == width && v.screenHeight == height) return;
    if (v.screen) SDL_DestroyTexture(v.screen);
    v.screen = SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_SetTextureScaleMode(v.screen, v.filter == Filter::Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    v.sharpScale = 0;  // the sharp picture is a multiple of the new size
    v.screenWidth = width;
    v.screenHeight = height;
    v.xrgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// The rows of a frame from `first` to before `end`.
struct Rows {
    int first = 0;
    int end = 0;
};

// The rows of `frame` unlike the frame presented last: every row when its size differs.
Rows changedRows(const DisplayFrame& frame)
{
    const Video& v = video();
    if (frame.width != v.presentedWidth || frame.height != v.presentedHeight) return {0, frame.height};
    const auto rowBytes = static_cast<std::size_t>(frame.width) * 3;
    const auto differs = [&](int y) {
        const std::size_t at = static_cast<std::size_t>(y) * rowBytes;
        return std::memcmp(frame.rgb.data() + at, v.presented.data() + at, rowBytes) != 0;
    };
    Rows rows{0, frame.height};
    while (rows.first < rows.end && !differs(rows.first)) ++rows.first;
    while (rows.end > rows.first && !differs(rows.end - 1)) --rows.end;
    return rows;
}

// The frame's `rows` as the monitor showed them into a texture of its size,
// one XRGB word a pixel (the texture holds the others already), and into
// the frame presented.
void upload(const DisplayFrame& frame, Rows rows)
{
    sizeTexture(frame.width, frame.height);
    Video& v = video();
    const auto width = static_cast<std::size_t>(frame.width);
    const std::size_t from = static_cast<std::size_t>(rows.first) * width, to = static_cast<std::size_t>(rows.end) * width;
    for (std::size_t i = from; i < to; ++i)
        v.xrgb[i] = std::uint32_t{frame.rgb[3 * i]} << 16 | std::uint32_t{frame.rgb[3 * i + 1]} << 8 | frame.rgb[3 * i + 2];
    if (rows.end > rows.first) {
        const SDL_Rect band{0, rows.first, frame.width, rows.end - rows.first};
        SDL_UpdateTexture(v.screen, &band, v.xrgb.data() + from, frame.width * 4);
    }
    v.presented.resize(frame.pixels().size());
    std::copy(frame.rgb.begin() + static_cast<std::ptrdiff_t>(3 * from), frame.rgb.begin() + static_cast<std::ptrdiff_t>(3 * to),
              v.presented.begin() + static_cast<std::ptrdiff_t>(3 * from));
    v.presentedWidth = frame.width;
    v.presentedHeight = frame.height;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The `sharp` filter's intermediate picture: the screen blocky at the whole
// multiple that covers `rect`, made again when that multiple changes.
SDL_Texture* sharpTexture(const SDL_Rect& rect)
{
    Video& v = video();
    const int scale = std::max(1, static_cast<int>(std::ceil(std::max(rect.w / double(v.screenWidth), rect.h / double(v.screenHeight)))));
    if (scale != v.sharpScale) {
        if (v.sharp) SDL_DestroyTexture(v.sharp);
        v.sharp = SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    v.screenWidth * scale, v.screenHeight * scale);
        if (v.sharp) SDL_SetTextureScaleMode(v.sharp, SDL_ScaleModeLinear);
        v.sharpScale = scale;
    }
    return v.sharp;
}

// A CRT's scanlines: the beam draws each screen line and leaves a darker gap
// below it, whose light is the line's own, dimmed (a bright line glows into
// its gap, a dark one leaves it black). The gap is the last third of the
// line's rows, drawn where a line has three rows or more.
inline constexpr Uint8 kScanlineGapLight = 112;  // of 255

void drawScanlines(const SDL_Rect& rect)
{
    Video& v = video();
    if (rect.h < 3 * v.screenHeight) return;
    SDL_SetTextureColorMod(v.screen, kScanlineGapLight, kScanlineGapLight, kScanlineGapLight);
    for (int line = 0; line < v.screenHeight; ++line) {
        const int top = rect.y + line * rect.h / v.screenHeight;
        const int bottom = rect.y + (line + 1) * rect.h / v.screenHeight;
        const int gap = (bottom - top) / 3;
        const SDL_Rect source{0, line, v.screenWidth, 1};
        const SDL_Rect target{rect.x, bottom - gap, rect.w, gap};
        SDL_RenderCopy(v.renderer, v.screen, &source, &target);
    }
    SDL_SetTextureColorMod(v.screen, 255, 255, 255);
}

// The screen texture into its rectangle through the chosen filter: nearest
// and smooth in one pass (the texture's own scale mode), sharp in two; then
// the scanlines of the CRT look.
void drawScreen(const SDL_Rect& rect)
{
    Video& v = video();
    SDL_Texture* sharp = v.filter == Filter::Sharp ? sharpTexture(rect) : nullptr;
    if (sharp && SDL_SetRenderTarget(v.renderer, sharp) == 0) {
        SDL_RenderCopy(v.renderer, v.screen, nullptr, nullptr);
        SDL_SetRenderTarget(v.renderer, nullptr);
        SDL_RenderCopy(v.renderer, sharp, nullptr, &rect);
    } else {
        SDL_RenderCopy(v.renderer, v.screen, nullptr, &rect);
    }
    if (v.crt) drawScanlines(rect);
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
        std::fprintf(stderr, "SDL_RENDER_DRIVER: expected one of %s, not '%s'\n", known.c_str(),
                     printable(wanted).c_str());
        std::exit(kUsageStatus);
    }
    SDL_Renderer* renderer = hasRenderNode() ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer && drawsInSoftware(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer ? renderer : createSoftwareRenderer(window);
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

std::string openVideo(const Settings& settings, const std::string& title)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::string("SDL has no video: ") + SDL_GetError();
    endOnDisplayLoss();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int scale = firstScale(settings);
    Video& v = video();
    v.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kScreenWidth * scale, screenHeight(settings.aspect) * scale, flags);
    if (!v.window) {
        const std::string why = std::string("SDL cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return why;
    }
    v.renderer = createRenderer(v.window);
    if (!v.renderer) {
        const std::string why = std::string("SDL cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(v.window);
        SDL_Quit();
        return why;
    }
    if (settings.vsync) SDL_RenderSetVSync(v.renderer, 1);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        v.refreshNs = 1'000'000'000u / static_cast<std::uint64_t>(mode.refresh_rate);
    v.integerScale = settings.integerScale;
    v.aspect = settings.aspect;
    v.filter = settings.filter;
    v.crt = settings.crt;
    overlayOpen();
    captionsOpen();
    return {};
}

void closeVideo()
{
    captionsClose();
    overlayClose();
    Video& v = video();
    if (v.sharp) SDL_DestroyTexture(v.sharp);
    if (v.screen) SDL_DestroyTexture(v.screen);
    if (v.renderer) SDL_DestroyRenderer(v.renderer);
    if (v.window) SDL_DestroyWindow(v.window);
    SDL_Quit();
    v = Video{};
}

// The frame into its texture, which is scaled into its rectangle.
void presentVideo(const DisplayFrame& frame)
{
    const SDL_Rect rect = screenRect();
    Video& v = video();
    const Rows rows = changedRows(frame);
    if (!v.redraw && sameRect(rect, v.presentedRect) && rows.first == rows.end) return;
    upload(frame, rows);
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(v.renderer, &outputW, &outputH);
    if (v.redraw || rect.w < outputW || rect.h < outputH) {  // black bars, or where a message was
        SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, 255);
        SDL_RenderClear(v.renderer);
    }
    drawScreen(rect);
    captionsDraw(v.renderer);
    overlayDraw(v.renderer);
    SDL_RenderPresent(v.renderer);
    v.presentedRect = rect;
    v.redraw = false;
}

void redrawVideo() { video().redraw = true; }

bool videoNeedsRedraw() { return video().redraw; }

void setVideoTitle(const std::string& title) { SDL_SetWindowTitle(video().window, title.c_str()); }

// Without a window manager nobody gives the window its old size back when
// it leaves fullscreen: it is asked for again, and drawn anew at it.
void toggleFullscreen()
{
    Video& v = video();
    const bool full = (SDL_GetWindowFlags(v.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) SDL_GetWindowSize(v.window, &v.windowedW, &v.windowedH);
    SDL_SetWindowFullscreen(v.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full && v.windowedW > 0) SDL_SetWindowSize(v.window, v.windowedW, v.windowedH);
    v.redraw = true;
}

std::uint64_t videoRefreshNs() { return video().refreshNs; }

std::string nextFilter()
{
    Video& v = video();
    v.filter = v.filter == Filter::Nearest ? Filter::Sharp : v.filter == Filter::Sharp ? Filter::Smooth : Filter::Nearest;
    if (v.screen) SDL_SetTextureScaleMode(v.screen, v.filter == Filter::Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    v.redraw = true;
    return std::string("filter: ") + (v.filter == Filter::Nearest ? "nearest" : v.filter == Filter::Sharp ? "sharp" : "smooth");
}

std::string nextAspect()
{
    Video& v = video();
    v.aspect = v.aspect == Aspect::Crt ? Aspect::Square : Aspect::Crt;
    v.redraw = true;
    return v.aspect == Aspect::Crt ? "aspect: 4:3, as a CRT shows it" : "aspect: square pixels";
}

std::string nextScale()
{
    Video& v = video();
    if (SDL_GetWindowFlags(v.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) return "scale: the window is fullscreen";
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(v.window), &usable) != 0) usable = {0, 0, 0, 0};
    const int largest = windowScale(16, usable.w, usable.h, v.aspect).scale;
    int w = 0;
    SDL_GetWindowSize(v.window, &w, nullptr);
    const int scale = w / kScreenWidth >= largest ? 1 : w / kScreenWidth + 1;
    SDL_SetWindowSize(v.window, kScreenWidth * scale, screenHeight(v.aspect) * scale);
    v.redraw = true;
    return "scale: " + std::to_string(scale) + " (" + std::to_string(kScreenWidth * scale) + "x" +
           std::to_string(screenHeight(v.aspect) * scale) + ")";
}

std::string toggleCrt()
{
    Video& v = video();
    v.crt = !v.crt;
    v.redraw = true;
    return v.crt ? "CRT look: scanlines (at 3x and larger)" : "CRT look: off";
}

std::string hiddenVideoDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "none";
    return name == "offscreen" || name == "dummy" || name == "none" ? std::string(name) : std::string();
}

}  // namespace platform
