#include "platform/display_loss.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/host_recording.h"
#include "platform/printable.h"

namespace platform {

namespace {

// Xlib calls this when the connection fails; it must not return (Xlib would
// end the process through exit), and nothing may touch the display again.
int onDisplayLost(Display*)
{
    std::fflush(stdout);
    std::fprintf(stderr, "window: the display went away (the connection to the X server is lost)\n");
    if (isRecording()) std::fprintf(stderr, "%s\n", printable(stopRecording().message).c_str());
    std::fflush(stderr);
    std::_Exit(kDisplayLostStatus);
}

XErrorHandler otherErrors = nullptr;

// An event sent to a window that is gone by the time the server takes it (a
// window of a run that has just ended or started again on the same display)
// fails with BadWindow. The event had no one to reach; Xlib's own handler
// would end the program for it. Every other error goes to that handler.
int onWindowError(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return otherErrors ? otherErrors(display, error) : 0;
}

}  // namespace

void endOnDisplayLoss()
{
    // A write to a connection the server has closed raises SIGPIPE, which
    // would end the program silently (status 141) before Xlib saw the loss.
    // Ignored, the write fails and Xlib calls the handler.
    std::signal(SIGPIPE, SIG_IGN);
    // SDL loads Xlib itself when it uses X11; it is reached only when loaded.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(onDisplayLost);
    using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
    if (const auto set = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler")))
        otherErrors = set(onWindowError);
    dlclose(xlib);
}

}  // namespace platform
