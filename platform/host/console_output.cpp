// stdout and stderr as streams of our own: each write goes to the console
// and at once, unchanged, to the descriptor the stream wrote to before.
// Nothing waits in between, so nothing is lost when a program dies, and the
// descriptors stay as they were for whatever the program starts.
#include "platform/console_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/machine.h"

namespace platform {

namespace {

ssize_t showAndPassOn(void* cookie, const char* bytes, std::size_t size)
{
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(cookie));
    consoleWrite(std::string_view(bytes, size));
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(size);
}

// A write-only stream onto descriptor `fd`, buffered as `mode` says.
std::FILE* consoleStream(int fd, int mode)
{
    cookie_io_functions_t functions{};
    functions.write = showAndPassOn;
    std::FILE* stream = fopencookie(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)), "w", functions);
    if (stream) std::setvbuf(stream, nullptr, mode, mode == _IONBF ? 0 : BUFSIZ);
    return stream;
}

}  // namespace

void showOutputOnConsole()
{
    std::fflush(stdout);
    std::fflush(stderr);
    // A line reaches the screen when it is complete, as it would on DOS's
    // console; error messages at once, as before.
    if (std::FILE* out = consoleStream(STDOUT_FILENO, _IOLBF)) stdout = out;
    if (std::FILE* err = consoleStream(STDERR_FILENO, _IONBF)) stderr = err;
}

}  // namespace platform
