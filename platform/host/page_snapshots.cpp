// In the browser a snapshot goes to the page, which encodes it as a PNG
// picture under the snapshot's name and offers it for download (or hands it
// to the test that drives the page).
#include <emscripten.h>

#include "platform/png.h"

namespace platform {

namespace {

// clang-format off
EM_JS(int, pageTakeSnapshot, (const char* path, int width, int height, const std::uint8_t* rgb), {
    if (!Module.onSnapshot) return 0;
    Module.onSnapshot(UTF8ToString(path), width, height, HEAPU8.slice(rgb, rgb + width * height * 3));
    return 1;
});
// clang-format on

}  // namespace

Written writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb)
{
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || rgb.size() != w * h * 3) return {"no picture to write"};
    if (pageTakeSnapshot(path.c_str(), width, height, rgb.data()) == 0) return {"the page takes no snapshot"};
    return {};
}

}  // namespace platform
