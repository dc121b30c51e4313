// The speed goals of a benchmark program, printed after its runs with the
// figure this run reached: a time as a multiple of a baseline measured in
// the same run, a rate of items (samples) per second, or a time. Where a
// benchmark ran several times (--benchmark_repetitions), its best run counts.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct SpeedGoal {
    enum class Kind { TimesBaseline, ItemsPerSecond, Time };
    Kind kind;
    std::string subject;
    std::string baseline;  // TimesBaseline only
    double limit;          // at most so many times the baseline / at least so many items a second / at most so many ns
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

class GoalReporter : public benchmark::ConsoleReporter {
public:
    explicit GoalReporter(std::vector<SpeedGoal> goals) : goals_(std::move(goals)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.run_name.str();
            const double ns = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto [best, fresh] = bestNs_.try_emplace(name, ns);
            if (!fresh) best->second = std::min(best->second, ns);
            if (const auto items = run.counters.find("items_per_second"); items != run.counters.end())
                bestRate_[name] = std::max(bestRate_[name], items->second.value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-52s %14s %14s  %s\n", "goal", "reached", "limit", "");
        for (const SpeedGoal& goal : goals_) {
            double reached = 0;
            bool met = false;
            const char* unit = "";
            switch (goal.kind) {
            case SpeedGoal::Kind::TimesBaseline:
                if (!bestNs_.contains(goal.subject) || !bestNs_.contains(goal.baseline)) continue;
                reached = bestNs_[goal.subject] / bestNs_[goal.baseline];
                met = reached <= goal.limit;
                unit = "x";
                break;
            case SpeedGoal::Kind::ItemsPerSecond:
                if (!bestRate_.contains(goal.subject)) continue;
                reached = bestRate_[goal.subject] / 1e6;
                met = reached * 1e6 >= goal.limit;
                unit = "M/s";
                break;
            case SpeedGoal::Kind::Time:
                if (!bestNs_.contains(goal.subject)) continue;
                reached = bestNs_[goal.subject] / 1e3;
                met = reached * 1e3 <= goal.limit;
                unit = "us";
                break;
            }
            const double limit = goal.kind == SpeedGoal::Kind::TimesBaseline   ? goal.limit
                                 : goal.kind == SpeedGoal::Kind::ItemsPerSecond ? goal.limit / 1e6
                                                                               : goal.limit / 1e3;
            std::printf("%-52s %12.2f%-3s %s%9.2f%-3s  %s\n", goal.what.c_str(), reached, unit,
                        goal.kind == SpeedGoal::Kind::ItemsPerSecond ? ">=" : "<=", limit, unit,
                        met ? "met" : "NOT MET");
        }
    }

private:
    std::vector<SpeedGoal> goals_;
    std::map<std::string, double> bestNs_;
    std::map<std::string, double> bestRate_;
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
