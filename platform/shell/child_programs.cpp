// The show's programs run natively one after another as child processes on
// the one machine the shell shares with them, from the data folder, with
// the settings (DEMO_*) passed on in the environment.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/data_folder.h"
#include "platform/machine.h"
#include "platform/pc_programs.h"
#include "platform/settings_file.h"
#include "platform/show.h"
#include "show_runner.h"

namespace platform {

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

// The programs are the shell's neighbours in the binaries' folder.
std::filesystem::path binariesFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "kavdemo: cannot find its own folder: %s\n", error.message().c_str());
        std::exit(1);
    }
    return self.parent_path();
}

}  // namespace

// The suite's data folder; in a build tree, the data folder beside the binaries'.
std::filesystem::path showDataFolder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path bin = binariesFolder();
        return dataFolder(startupSettings(), bin / "kavdemo", [](const char* name) { return std::getenv(name); })
            .value_or(bin.parent_path() / "data");
    }();
    return folder;
}

// The programs of the PC the build made (the demos, and the tests' own)
// that lie beside the shell; never another binary there.
bool showHasProgram(const std::string& name)
{
    if (std::ranges::find(kPcPrograms, name) == kPcPrograms.end()) return false;
    // A name the system cannot take (too long, say) names no program either.
    std::error_code error;
    const std::filesystem::path path = binariesFolder() / name;
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

int runShowProgram(const std::string& name)
{
    const std::string path = (binariesFolder() / name).string();
    const std::filesystem::path data = showDataFolder();
    std::fflush(stdout);
    const SignalsLeftToTheChild signals;
    const pid_t runner = getpid();
    const ProgramEnd end = handMachineTo(name, [&]() -> pid_t {
        const pid_t child = fork();
        if (child < 0) std::fprintf(stderr, "kavdemo: cannot start %s: %s\n", name.c_str(), std::strerror(errno));
        if (child != 0) return child;
        // The program dies with the runner, however the runner ends; a runner
        // gone before this was set is seen as a new parent.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != runner) _exit(127);
        signals.restore();
        std::signal(SIGPIPE, SIG_DFL);  // the show's window ignores it for its display
        if (chdir(data.c_str()) != 0) {
            std::fprintf(stderr, "kavdemo: cannot enter %s: %s\n", data.c_str(), std::strerror(errno));
            _exit(127);
        }
        char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
        execv(path.c_str(), argv);
        std::fprintf(stderr, "kavdemo: cannot run %s: %s\n", path.c_str(), std::strerror(errno));
        _exit(127);
    });
    const int raw = end.waitStatus;
    if (end.killed)
        std::fprintf(stderr, "kavdemo: %s did not stop within %lld ms, and was killed\n", name.c_str(),
                     static_cast<long long>(kProgramStopGrace.count()));
    else if (raw >= 0 && WIFSIGNALED(raw))
        std::fprintf(stderr, "kavdemo: %s was killed by signal %d (%s)\n", name.c_str(), WTERMSIG(raw),
                     strsignal(WTERMSIG(raw)));
    // However it ended, a keyboard its driver left set is put back for the next.
    if (!keyboardAsDosExpects()) {
        restoreBiosKeyboard();
        std::fprintf(stderr, "kavdemo: %s left the keyboard as its driver set it; "
                             "reset to scan-code set 2 with translation\n", name.c_str());
    }
    if (end.stoppedBy) return *end.stoppedBy;
    if (raw < 0) return 1;
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return WEXITSTATUS(raw);
}

}  // namespace platform
