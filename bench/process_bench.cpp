// Whole headless processes, started and waited for as a shell would: a
// program's start-up (pcxshow for a millisecond of machine time) beside a
// program that loads the same shared libraries and does nothing
// (startup_floor), and the whole show at 486 and unlimited speed with its
// test's key script. Each is timed by the processor time the process and
// the processes it waited for took (user and system), which a busy host
// does not add to as it adds to their wall time, and reports its peak
// memory as "peak_memory".
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fcntl.h>
#include <string>
#include <vector>

#include "goals.h"

extern char** environ;

namespace {

struct ProcessRun {
    bool ended = false;  // to its end, not by a signal
    double cpuSeconds = 0;
    long peakKb = 0;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// `program` with the environment and these settings, in the data folder,
// its output thrown away.
ProcessRun runProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& settings)
{
    std::vector<std::string> environment(settings);
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    std::vector<char*> env, argv{const_cast<char*>(program.c_str())};
    for (std::string& e : environment) env.push_back(e.data());
    env.push_back(nullptr);
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, DEMO_DATA_DIR);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {};
    return {WIFEXITED(status), seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

void runEach(benchmark::State& state, const std::string& program, const std::vector<std::string>& arguments,
             const std::vector<std::string>& settings)
{
    long peakKb = 0;
    for (auto _ : state) {
        const ProcessRun run = runProcess(program, arguments, settings);
        if (!run.ended) {
            state.SkipWithError((program + " did not run to its end").c_str());
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
        peakKb = std::max(peakKb, run.peakKb);
    }
    state.counters["peak_memory"] = benchmark::Counter(static_cast<double>(peakKb) * 1024, benchmark::Counter::kDefaults,
                                                       benchmark::Counter::kIs1024);
}

const std::string kBin = DEMO_BIN_DIR;

void BM_HeadlessStartup(benchmark::State& state)
{
    runEach(state, kBin + "/pcxshow", {}, {"DEMO_HOST=headless", "DEMO_TIMEOUT=1"});
}

void BM_StartupFloor(benchmark::State& state) { runEach(state, STARTUP_FLOOR, {}, {}); }

void BM_ShowHeadless(benchmark::State& state)
{
    const char* speed = state.range(0) == 486 ? "DEMO_SPEED=486" : "DEMO_SPEED=unlimited";
    runEach(state, kBin + "/kavdemo", {"KAVDEMO.BAT"},
            {"DEMO_HOST=headless", speed, "DEMO_KEYS=@" DEMO_SOURCE_DIR "/tests/scripts/lib/show.keys",
             "DEMO_TIMEOUT=200000"});
}

}  // namespace

BENCHMARK(BM_HeadlessStartup)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StartupFloor)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ShowHeadless)->Arg(486)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    return runWithGoals(argc, argv,
                        {atMostNs("BM_HeadlessStartup/manual_time", 3e6, "start-up of a headless program (pcxshow), processor time"),
                         atMostTimes("BM_HeadlessStartup/manual_time", "BM_StartupFloor/manual_time", 1.5,
                                     "start-up, x a program that loads the same libraries and does nothing"),
                         atMostBytes("BM_HeadlessStartup/manual_time", 4e6, "start-up of a headless program, peak memory"),
                         memoryAtMostTimes("BM_HeadlessStartup/manual_time", "BM_StartupFloor/manual_time", 1.25,
                                           "start-up's peak memory, x that program's"),
                         atMostNs("BM_ShowHeadless/486/manual_time", 150e6, "the whole show headless at 486, processor time"),
                         atMostNs("BM_ShowHeadless/0/manual_time", 500e6,
                                  "the whole show headless at unlimited speed, processor time")});
}
