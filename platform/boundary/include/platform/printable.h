// Text from outside (a file's line, a setting's value, a path) as a message
// may quote it: a terminal acts on control bytes, so each one, each C1
// control and each byte that is not part of UTF-8 is written as \xNN.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string printable(std::string_view text);

}  // namespace platform
