// host.h's window, from the window host module (window_host.h), opened the
// first time a window is asked for. It is looked for where the install and
// the build tree put it, DEMO_WINDOW_MODULE_PATH from the program's own folder.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "kavdemos_version.h"
#include "platform/host.h"
#include "platform/window_host.h"

namespace platform {

namespace {

// Stays loaded to the end of the process: the exit handlers close the window.
const WindowHostEntry* windowHost = nullptr;

std::filesystem::path windowModulePath()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
    return (executable.parent_path() / DEMO_WINDOW_MODULE_PATH).lexically_normal();
}

// The module opened, or why it cannot be (empty when open).
std::string openWindowModule()
{
    if (windowHost) return {};
    const std::string path = windowModulePath().string();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return std::string("the window host cannot be loaded (") + dlerror() + ")";
    const auto* entry = static_cast<const WindowHostEntry*>(dlsym(module, kWindowHostSymbol));
    if (!entry || entry->size != sizeof(WindowHostEntry) || entry->version != kKavdemosVersion) {
        dlclose(module);
        return "'" + path + "' is not the window host of this build of kavdemos " + kKavdemosVersion;
    }
    windowHost = entry;
    return {};
}

}  // namespace

std::string startWindow(const Settings& settings, const std::string& programName)
{
    if (std::string whyNot = openWindowModule(); !whyNot.empty()) return whyNot;
    return windowHost->start(settings, programName);
}

std::string hiddenWindowDriver() { return windowHost ? windowHost->hiddenDriver() : std::string(); }

void holdWindowOnTextEnding()
{
    if (windowHost) windowHost->holdOnTextEnding();
}

void stopWindow()
{
    if (windowHost) windowHost->stop();
}

void feedWindow(std::optional<WindowFeed> feed)
{
    if (windowHost) windowHost->feed(std::move(feed));
}

void setWindowTitle(const std::string& programName)
{
    if (windowHost) windowHost->setTitle(programName);
}

void setWindowKeyMap(std::vector<KeyMapping> map)
{
    if (windowHost) windowHost->setKeyMap(std::move(map));
}

void serveWindow()
{
    if (windowHost) windowHost->serve();
}

}  // namespace platform
