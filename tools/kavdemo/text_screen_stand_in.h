// STAND-IN until the text screen lands (branch textmode): the DOS console
// that writes teletype text into the text video memory at B800h. Until then
// the runner's text reaches standard output only.
#pragma once

#include <string_view>

namespace platform {

inline void consoleWrite(std::string_view) {}

}  // namespace platform
