#include "checkpoints.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/machine.h"

namespace platform {

namespace {

struct Checkpoint {
    std::uint64_t atNs;
    pid_t pid;
    int handFd;  // the pipe the state is handed through
};

// Shared by every process the run becomes: which one is the run now.
struct Lineage {
    std::atomic<pid_t> live{0};
};

struct Checkpoints {
    std::vector<Checkpoint> made;  // in time order
    Lineage* lineage = nullptr;
    pid_t waiter = 0;  // the process the shell waits for: it waits for the run
    std::function<void(const SavedState&, bool)> goOn;
};

Checkpoints& checkpoints()
{
    static auto* c = new Checkpoints;  // reached from exit paths
    return *c;
}

// The lineage, made by the first process of this image that makes a
// checkpoint: it becomes the waiter should the run go on in another process.
Lineage* lineage()
{
    Checkpoints& c = checkpoints();
    if (c.lineage) return c.lineage;
    void* page = mmap(nullptr, sizeof(Lineage), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return nullptr;
    c.lineage = new (page) Lineage{};
    c.lineage->live.store(getpid());
    c.waiter = getpid();
    // The run's processes that lose their parent become the waiter's children.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    return c.lineage;
}

bool readAll(int fd, void* into, std::size_t size)
{
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(int fd, const void* from, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t put = ::write(fd, bytes, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// The checkpoint waits for a state; it ends when nobody can hand it one.
void waitForState(int handFd)
{
    std::uint64_t size = 0;
    bool paused = false;
    std::string text;
    if (!readAll(handFd, &size, sizeof size) || !readAll(handFd, &paused, sizeof paused) || size > kMaxScriptBytes)
        _exit(0);
    text.resize(size);
    if (!readAll(handFd, text.data(), text.size())) _exit(0);
    ::close(handFd);
    SavedState state;
    try {
        state = parseState(text);
    } catch (const SettingError& e) {
        std::fprintf(stderr, "checkpoint: %s\n", e.what());
        _exit(1);
    }
    checkpoints().lineage->live.store(getpid());
    checkpoints().goOn(state, paused);
}

void makeCheckpoint()
{
    Checkpoints& c = checkpoints();
    if (!lineage()) return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return;
    }
    if (pid == 0) {
        ::close(fds[1]);
        waitForState(fds[0]);  // and goes on as the run from here
        return;
    }
    ::close(fds[0]);
    c.made.push_back({nowNs(), pid, fds[1]});
}

volatile pid_t forwardTo = 0;

// The process the shell waits for, once the run goes on in another: its
// window's connection dropped without a word to the display (it closes
// every socket it holds), it forwards the stop signals and ends as the run ends.
[[noreturn]] void waitForTheRun()
{
    for (const Checkpoint& c : checkpoints().made) ::close(c.handFd);
    if (DIR* dir = opendir("/proc/self/fd")) {
        std::vector<int> sockets;
        while (const dirent* entry = readdir(dir)) {
            const int fd = std::atoi(entry->d_name);
            struct stat info {};
            if (fd > 2 && fd != dirfd(dir) && fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode)) sockets.push_back(fd);
        }
        closedir(dir);
        for (const int fd : sockets) ::close(fd);
    }
    const auto forward = [](int signal) {
        if (forwardTo > 0) kill(forwardTo, signal);
    };
    std::signal(SIGINT, forward);
    std::signal(SIGTERM, forward);
    for (;;) {
        forwardTo = checkpoints().lineage->live.load();
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0 && errno == EINTR) continue;
        if (ended < 0) _exit(1);
        if (ended != checkpoints().lineage->live.load()) continue;
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
}

}  // namespace

void scheduleCheckpoints(std::uint64_t afterNs, std::uint64_t beforeNs, std::function<bool()> live,
                         std::function<void(const SavedState&, bool)> goOn)
{
    checkpoints().goOn = std::move(goOn);
    for (std::uint64_t at = (afterNs / kCheckpointEveryNs + 1) * kCheckpointEveryNs; at < beforeNs; at += kCheckpointEveryNs)
        platform::at(at, [live] {
            if (live()) makeCheckpoint();
        });
}

bool handToCheckpoint(const SavedState& state, bool paused)
{
    Checkpoints& c = checkpoints();
    auto newest = c.made.end();
    for (auto it = c.made.begin(); it != c.made.end(); ++it)
        if (it->atNs <= state.atNs && kill(it->pid, 0) == 0) newest = it;
    if (newest == c.made.end()) return false;
    const std::string text = stateText(state);
    const std::uint64_t size = text.size();
    c.lineage->live.store(newest->pid);
    // A checkpoint that has ended (its pipe has no reader) fails the write, not the run.
    const auto onBrokenPipe = std::signal(SIGPIPE, SIG_IGN);
    const bool handed = writeAll(newest->handFd, &size, sizeof size) && writeAll(newest->handFd, &paused, sizeof paused) &&
                        writeAll(newest->handFd, text.data(), text.size());
    std::signal(SIGPIPE, onBrokenPipe);
    if (!handed) {
        c.lineage->live.store(getpid());
        return false;
    }
    // The ones after it are of a time that is no more.
    for (auto it = newest + 1; it != c.made.end(); ++it) kill(it->pid, SIGKILL);
    if (getpid() == c.waiter) waitForTheRun();
    _exit(0);
}

}  // namespace platform
