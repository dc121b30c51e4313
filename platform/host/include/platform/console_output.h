// What a program prints, on the text screen as well: its standard output and
// standard error as DOS's console shows them, while the same bytes still go
// where they went before.
#pragma once

namespace platform {

// From here on, everything written through the C library's stdout and stderr
// is shown with consoleWrite as it is written, and passed on unchanged to the
// file descriptors 1 and 2 it went to before. Output written to those
// descriptors directly (a sanitizer's report, the runtime's last words before
// an abort) goes on to them as ever, and is not shown.
void showOutputOnConsole();

}  // namespace platform
