// What each program wants of its user, in a line: the keys it reads (as the
// window maps them) and how to go on. The window shows it over the picture
// as the program starts and keeps it in its title.
#pragma once

#include <string_view>

namespace platform {

// Empty for a name that is not one of the suite's programs.
std::string_view programHint(std::string_view program);

}  // namespace platform
