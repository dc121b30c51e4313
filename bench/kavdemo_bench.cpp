// What the shell's batch language costs the host: a goto finds its label
// through the file's table of labels, so a loop of gotos takes the same
// time a line however long the file, where a scan from the top grew with it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/batch.h"

namespace {

// Runs nothing, prints nothing: the interpreter alone.
class Idle final : public kavdemo::Computer {
public:
    bool hasProgram(const std::string&) const override { return false; }
    int run(const std::string&) override { return 0; }
    std::optional<std::string> readFile(const std::string&) const override { return std::nullopt; }
    void print(std::string_view) override {}
    void clear() override {}
    void waitForKey() override {}
    std::optional<int> betweenLines() override { return std::nullopt; }
};

// A file of N labels, each line going to the next: N gotos, each to a label
// further down a file of 2N lines.
void BM_GotoThroughLabels(benchmark::State& state)
{
    const auto labels = static_cast<int>(state.range(0));
    std::string text = "@echo off\n";
    for (int i = 0; i < labels; ++i) text += ":l" + std::to_string(i) + "\ngoto l" + std::to_string(i + 1) + "\n";
    text += ":l" + std::to_string(labels) + "\n";
    Idle computer;
    for (auto _ : state) benchmark::DoNotOptimize(kavdemo::runBatch("LOOP", text, {}, computer));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * labels);
}

}  // namespace

BENCHMARK(BM_GotoThroughLabels)->Arg(1'000)->Arg(80'000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
