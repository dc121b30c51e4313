#include "key_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/machine.h"

namespace platform {

namespace {

struct KeyLog {
    int fd = -1;       // the file being written (DEMO_KEYLOG's, or one the window started), if any
    std::string path;  // its name
    std::string text;  // this process's log, for a saved state
};
KeyLog& keyLog()
{
    static auto* log = new KeyLog;  // lives until exit: halts are logged from exit paths
    return *log;
}

// One line at a time, each in a single write: the programs of a show add to
// the file in turn, and a process may end at any moment.
void writeLine(const std::string& line)
{
    const std::string text = line + "\n";
    keyLog().text += text;
    if (keyLog().fd < 0) return;
    if (::write(keyLog().fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::fprintf(stderr, "DEMO_KEYLOG: cannot write the key log: %s\n", std::strerror(errno));
}

// Opens `path` for the log's lines: anew, or (a program of a show) to add to
// it. Every line goes to the file's end: a show's runner and its programs
// write to one file in turn, each through its own descriptor.
bool openLogFile(const std::string& path, bool anew)
{
    keyLog().fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_APPEND | (anew ? O_TRUNC : 0), 0644);
    keyLog().path = keyLog().fd < 0 ? std::string() : path;
    return keyLog().fd >= 0;
}

}  // namespace

void noteClockSkip(std::uint64_t ns)
{
    writeLine(scriptTime(nowNs()) + ":skip=" + std::to_string(ns));
}

void switchSpeed(SpeedName speed)
{
    state().speed = speedProfile(speed);
    writeLine(scriptTime(nowNs()) + ":speed=" + std::string(kSpeedNames[static_cast<std::size_t>(speed)]));
}

const std::string& keyLogText() { return keyLog().text; }

const std::string& keyLogFile() { return keyLog().path; }

std::string startKeyLogFile(const std::string& path)
{
    if (!openLogFile(path, true)) return "cannot write the key log '" + path + "': " + std::strerror(errno);
    const std::string& text = keyLog().text;
    if (::write(keyLog().fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return "cannot write the key log '" + path + "': " + std::strerror(errno);
    return {};
}

void rewriteKeyLogFile()
{
    const int fd = keyLog().fd;
    const std::string& text = keyLog().text;
    if (fd < 0) return;
    if (::ftruncate(fd, 0) != 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::fprintf(stderr, "DEMO_KEYLOG: cannot write the key log: %s\n", std::strerror(errno));
}

std::string stopKeyLogFile()
{
    const std::string path = std::exchange(keyLog().path, {});
    if (::close(std::exchange(keyLog().fd, -1)) != 0) return "cannot write the key log '" + path + "': " + std::strerror(errno);
    return {};
}

std::string scriptTime(std::uint64_t ns)
{
    std::string text = std::to_string(ns / kNsPerMs);
    if (const std::uint64_t rest = ns % kNsPerMs; rest != 0) {
        std::string fraction = std::to_string(rest + kNsPerMs).substr(1);  // six digits
        while (fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    return text;
}

void startKeyLog(const std::string& path, std::optional<std::uint64_t> bootClock)
{
    if (!path.empty() && !openLogFile(path, bootClock.has_value())) {
        std::fprintf(stderr, "DEMO_KEYLOG: cannot write the key log '%s': %s\n", path.c_str(), std::strerror(errno));
        std::exit(2);
    }
    if (bootClock) writeLine("clock=" + std::to_string(*bootClock));
    watchInput({
        [](PcKey key, bool down) { writeLine(scriptTime(nowNs()) + (down ? ":+" : ":-") + std::string(keyName(key))); },
        [](int) { writeLine(scriptTime(nowNs()) + ":stop"); },
    });
}

}  // namespace platform
