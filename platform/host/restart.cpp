#include "restart.h"

#include <cstdlib>

namespace platform {

namespace {

constexpr const char* kPausedVariable = "KAVDEMO_LOAD_PAUSED";
constexpr const char* kRestartedVariable = "KAVDEMO_RESTARTED";

}  // namespace

void markRestart(bool paused)
{
    if (paused) setenv(kPausedVariable, "1", 1);
    else unsetenv(kPausedVariable);
    setenv(kRestartedVariable, "1", 1);
}

bool restartedOnState()
{
    static const bool restarted = [] {
        const bool set = std::getenv(kRestartedVariable) != nullptr;
        unsetenv(kRestartedVariable);  // not the show's programs'
        return set;
    }();
    return restarted;
}

void pauseAfterLoad() { setenv(kPausedVariable, "1", 1); }

bool pauseWhenLoaded()
{
    const bool paused = std::getenv(kPausedVariable) != nullptr;
    unsetenv(kPausedVariable);
    return paused;
}

}  // namespace platform
