#include "kavdemo/child_programs.h"

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace kavdemo {

namespace {

// While a program runs, Ctrl+C and Ctrl+\ at the terminal are the program's
// to answer (it ends with status 130 and the show stops on that); the runner
// keeps out of their way, as a shell does while it waits for a command.
class SignalsLeftToTheChild {
public:
    SignalsLeftToTheChild()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &interrupt_);
        sigaction(SIGQUIT, &ignore, &quit_);
    }
    ~SignalsLeftToTheChild() { restore(); }
    SignalsLeftToTheChild(const SignalsLeftToTheChild&) = delete;
    SignalsLeftToTheChild& operator=(const SignalsLeftToTheChild&) = delete;

    // In the child before exec: an ignored signal would stay ignored across it.
    void restore() const
    {
        sigaction(SIGINT, &interrupt_, nullptr);
        sigaction(SIGQUIT, &quit_, nullptr);
    }

private:
    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
};

// The terminal without line buffering or echo while one key is read.
class SingleKeyTerminal {
public:
    SingleKeyTerminal() : active_(isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &saved_) == 0)
    {
        if (!active_) return;
        termios raw = saved_;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    ~SingleKeyTerminal()
    {
        if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    SingleKeyTerminal(const SingleKeyTerminal&) = delete;
    SingleKeyTerminal& operator=(const SingleKeyTerminal&) = delete;

private:
    termios saved_{};
    bool active_;
};

}  // namespace

ChildPrograms::ChildPrograms(std::filesystem::path binDir, std::filesystem::path dataDir)
    : binDir_(std::move(binDir)), dataDir_(std::move(dataDir))
{
}

bool ChildPrograms::hasProgram(const std::string& name) const
{
    const std::filesystem::path path = binDir_ / name;
    return std::filesystem::is_regular_file(path) && access(path.c_str(), X_OK) == 0;
}

int ChildPrograms::run(const std::string& name)
{
    const std::string path = (binDir_ / name).string();
    std::fflush(stdout);
    const SignalsLeftToTheChild signals;
    const pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "kavdemo: cannot start %s: %s\n", name.c_str(), std::strerror(errno));
        return 1;
    }
    if (child == 0) {
        signals.restore();
        if (chdir(dataDir_.c_str()) != 0) {
            std::fprintf(stderr, "kavdemo: cannot enter %s: %s\n", dataDir_.c_str(), std::strerror(errno));
            _exit(127);
        }
        char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
        execv(path.c_str(), argv);
        std::fprintf(stderr, "kavdemo: cannot run %s: %s\n", path.c_str(), std::strerror(errno));
        _exit(127);
    }
    int raw = 0;
    while (waitpid(child, &raw, 0) < 0) {
        if (errno != EINTR) return 1;
    }
    if (WIFSIGNALED(raw)) {
        const int signal = WTERMSIG(raw);
        std::fprintf(stderr, "kavdemo: %s was killed by signal %d (%s)\n", name.c_str(), signal, strsignal(signal));
        return 128 + signal;
    }
    return WEXITSTATUS(raw);
}

void ChildPrograms::print(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void ChildPrograms::clear()
{
    if (isatty(STDOUT_FILENO) == 1) std::fputs("\x1b[H\x1b[2J", stdout);
    std::fflush(stdout);
}

void ChildPrograms::pause()
{
    std::fputs("Press any key to continue . . .", stdout);
    std::fflush(stdout);
    {
        const SingleKeyTerminal terminal;
        char key = 0;
        while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
        }
    }
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace kavdemo
