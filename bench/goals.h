// The speed goals of a benchmark program, printed after its runs with the
// figure this run reached: a time as a multiple of a baseline measured in
// the same run, a rate of items (samples) per second, a time, or a peak of
// memory (a benchmark's "peak_memory" counter, in bytes) alone or as a
// multiple of a baseline's. A goal
// whose benchmark (or baseline) gave no figure, having failed its own
// checks or not run, is not met.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

struct SpeedGoal {
    enum class Kind { TimesBaseline, ItemsPerSecond, Time, Memory, MemoryTimesBaseline };
    Kind kind;
    std::string subject;
    std::string baseline;  // TimesBaseline and MemoryTimesBaseline only
    // At most so many times the baseline / at least so many items a second /
    // at most so many ns / at most so many bytes.
    double limit;
    std::string what;      // the row of the speed table
};

inline SpeedGoal atMostTimes(std::string subject, std::string baseline, double times, std::string what)
{
    return {SpeedGoal::Kind::TimesBaseline, std::move(subject), std::move(baseline), times, std::move(what)};
}
inline SpeedGoal atLeastPerSecond(std::string subject, double items, std::string what)
{
    return {SpeedGoal::Kind::ItemsPerSecond, std::move(subject), {}, items, std::move(what)};
}
inline SpeedGoal atMostNs(std::string subject, double ns, std::string what)
{
    return {SpeedGoal::Kind::Time, std::move(subject), {}, ns, std::move(what)};
}
inline SpeedGoal atMostBytes(std::string subject, double bytes, std::string what)
{
    return {SpeedGoal::Kind::Memory, std::move(subject), {}, bytes, std::move(what)};
}
inline SpeedGoal memoryAtMostTimes(std::string subject, std::string baseline, double times, std::string what)
{
    return {SpeedGoal::Kind::MemoryTimesBaseline, std::move(subject), std::move(baseline), times, std::move(what)};
}

class GoalReporter : public benchmark::ConsoleReporter {
public:
    explicit GoalReporter(std::vector<SpeedGoal> goals) : ConsoleReporter(OO_Tabular), goals_(std::move(goals)) {}

    // A benchmark's figure is its median where it ran repeatedly, else its
    // fastest run.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            const std::string name = run.run_name.str();
            if (run.iterations == 0) continue;
            const double ns = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto items = run.counters.find("items_per_second");
            const double rate = items == run.counters.end() ? 0 : items->second.value;
            const auto peak = run.counters.find("peak_memory");
            if (median) medians_.insert(name);
            if (median || !bestNs_.contains(name) || (!medians_.contains(name) && ns < bestNs_[name])) {
                bestNs_[name] = ns;
                bestRate_[name] = rate;
                bestBytes_[name] = peak == run.counters.end() ? 0 : peak->second.value;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-64s %14s %16s\n", "goal", "reached", "limit");
        for (const SpeedGoal& goal : goals_) {
            double reached = 0;
            double limit = goal.limit;
            const char* unit = "x";
            const char* bound = "<=";
            const bool memory = goal.kind == SpeedGoal::Kind::Memory || goal.kind == SpeedGoal::Kind::MemoryTimesBaseline;
            const bool againstBaseline =
                goal.kind == SpeedGoal::Kind::TimesBaseline || goal.kind == SpeedGoal::Kind::MemoryTimesBaseline;
            const bool measured = bestNs_.contains(goal.subject) && bestNs_[goal.subject] > 0 &&
                                  (!againstBaseline || (bestNs_.contains(goal.baseline) && bestNs_[goal.baseline] > 0)) &&
                                  (goal.kind != SpeedGoal::Kind::ItemsPerSecond || bestRate_[goal.subject] > 0) &&
                                  (!memory || (bestBytes_[goal.subject] > 0 &&
                                               (!againstBaseline || bestBytes_[goal.baseline] > 0)));
            if (!measured) {
                std::printf("%-64s %14s %16s  %s\n", goal.what.c_str(), "no figure", "", "NOT MET");
                continue;
            }
            switch (goal.kind) {
            case SpeedGoal::Kind::TimesBaseline:
                reached = bestNs_[goal.subject] / bestNs_[goal.baseline];
                break;
            case SpeedGoal::Kind::ItemsPerSecond:
                reached = bestRate_[goal.subject] / 1e6;
                limit = goal.limit / 1e6;
                unit = "M/s";
                bound = ">=";
                break;
            case SpeedGoal::Kind::Time: {
                const bool inMs = goal.limit >= 1e6;
                reached = bestNs_[goal.subject] / (inMs ? 1e6 : 1e3);
                limit = goal.limit / (inMs ? 1e6 : 1e3);
                unit = inMs ? "ms" : "us";
                break;
            }
            case SpeedGoal::Kind::Memory:
                reached = bestBytes_[goal.subject] / 1e6;
                limit = goal.limit / 1e6;
                unit = "MB";
                break;
            case SpeedGoal::Kind::MemoryTimesBaseline:
                reached = bestBytes_[goal.subject] / bestBytes_[goal.baseline];
                break;
            }
            const bool met = goal.kind == SpeedGoal::Kind::ItemsPerSecond ? reached >= limit : reached <= limit;
            std::printf("%-64s %11.2f%-3s %s %10.2f%-3s  %s\n", goal.what.c_str(), reached, unit, bound, limit, unit,
                        met ? "met" : "NOT MET");
        }
    }

private:
    std::vector<SpeedGoal> goals_;
    std::map<std::string, double> bestNs_;
    std::map<std::string, double> bestRate_;
    std::map<std::string, double> bestBytes_;
    std::set<std::string> medians_;
};

inline int runWithGoals(int argc, char** argv, std::vector<SpeedGoal> goals)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
