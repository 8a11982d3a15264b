// What a run costs in-process, and that no count costs more for being large: every arithmetic
// benchmark runs as a pair, at a count of 1 and at 2147483647, and the pair must take the same
// time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "planning/energy_balance.h"
#include "planning/size_classes.h"
#include "run/run.h"
#include "support/golden.h"
#include "support/memory_channels.h"

namespace wvp {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The typical plan with every count answered by `count`.
Scenario everyCountIs(int32_t count) {
  Scenario scenario = loadScenario("typical_run_one_argon_silicon_factory");
  std::istringstream lines(scenario.input);
  std::string input;
  for (std::string line; std::getline(lines, line);) {
    const bool number = !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
    input += (number ? std::to_string(count) : line) + "\n";
  }
  scenario.input = input;
  scenario.output.clear();
  return scenario;
}

void runWhole(benchmark::State& state, const Scenario& scenario) {
  {
    StringConsoleDevice console(scenario.input);
    MemoryFileSystem files;
    run(scenario.args, console, files);
    if (!scenario.output.empty() && console.output() != scenario.output) {
      state.SkipWithError("the run's console output differs from the golden output");
      return;
    }
  }
  for (auto _ : state) {
    StringConsoleDevice console(scenario.input);
    MemoryFileSystem files;
    benchmark::DoNotOptimize(run(scenario.args, console, files));
    benchmark::DoNotOptimize(console.output().data());
  }
}

void BM_WholeRunTypicalPlan(benchmark::State& state) {
  runWhole(state, loadScenario("typical_run_one_argon_silicon_factory"));
}
BENCHMARK(BM_WholeRunTypicalPlan);

void BM_WholeRunAllSwitches(benchmark::State& state) {
  runWhole(state, loadScenario("all_switches_in_command_order"));
}
BENCHMARK(BM_WholeRunAllSwitches);

void BM_WholeRunEveryCount(benchmark::State& state) {
  runWhole(state, everyCountIs(static_cast<int32_t>(state.range(0))));
}
BENCHMARK(BM_WholeRunEveryCount)->Arg(1)->Arg(kMax);

// `count` is hidden from the optimizer on every iteration, so nothing is folded at compile time.
template <typename F>
void eachCount(benchmark::State& state, F f) {
  int32_t count = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(count);
    auto result = f(count);
    benchmark::DoNotOptimize(result);
  }
}

void BM_SurplusUnits(benchmark::State& state) { eachCount(state, surplusUnits); }
BENCHMARK(BM_SurplusUnits)->Arg(1)->Arg(kMax);

void BM_CrystalFabsForLarge(benchmark::State& state) { eachCount(state, crystalFabsForLarge); }
BENCHMARK(BM_CrystalFabsForLarge)->Arg(1)->Arg(kMax);

void BM_CrystalFactoryFood(benchmark::State& state) {
  eachCount(state, [](int32_t n) { return crystalFactoryFood({n, n, n}); });
}
BENCHMARK(BM_CrystalFactoryFood)->Arg(1)->Arg(kMax);

void BM_SplitSizes(benchmark::State& state) {
  eachCount(state, [](int32_t n) { return splitSizes(n, false).sizes.m; });
}
BENCHMARK(BM_SplitSizes)->Arg(1)->Arg(kMax);

void BM_SplitSizesLargeVariants(benchmark::State& state) {
  eachCount(state, [](int32_t n) { return splitSizes(n, true).sizes.xl; });
}
BENCHMARK(BM_SplitSizesLargeVariants)->Arg(1)->Arg(kMax);

// A demand of 1 takes one step of the sizing (M plants only); 81940 is the smallest that takes
// all three, and so does 2147483647: that pair must cost the same.
void BM_SizeSolarPlants(benchmark::State& state) {
  eachCount(state, [](int32_t demand) {
    SizeTriple plants;
    sizeSolarPlants(demand, plants);
    return plants.xl + plants.l + plants.m + demand;
  });
}
BENCHMARK(BM_SizeSolarPlants)->Arg(1)->Arg(81940)->Arg(kMax);

}  // namespace
}  // namespace wvp

BENCHMARK_MAIN();
