// A fresh process of the game, from fork/exec to the home screen's first frame presented
// (--exit-at home-shown) and to the moment its buttons accept touches (--exit-at home-ready),
// at 1x, 2x and 4x, on one CPU and on four. Headless (the software renderer, no window, no
// sound) on the real clock, the one a player meets: frames are paced at 60 a second and the
// home screen's fade-in takes its 350 ms. The virtual clock's figure, unpaced, is beside it
// at 2x on four CPUs.
//
// Each iteration is one process; the manual time is the moment the child names it on its
// standard output. "exit_ms" is the time until the process is gone, its teardown included.
// Medians: --benchmark_repetitions=20 --benchmark_report_aggregates_only=true.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

using pf::bench::Child;

enum Moment { kHomeShown, kHomeReady };
enum ClockKind { kReal, kVirtual };

void startup(benchmark::State& state, Moment moment) {
    const int scale = static_cast<int>(state.range(0));
    const int cpus = static_cast<int>(state.range(1));
    const bool virtualClock = state.range(2) == kVirtual;
    const std::string name = moment == kHomeShown ? "home-shown" : "home-ready";
    std::vector<std::string> args = {"--headless",
                                     "--clock",
                                     virtualClock ? "virtual" : "real",
                                     "--size",
                                     pf::bench::sizeForScale(scale),
                                     "--store-dir",
                                     pf::bench::benchStoreDir().string(),
                                     "--exit-at",
                                     name};
    // One untimed start per configuration: the store exists and the assets are in the page
    // cache, as on a player's second start.
    static std::set<std::vector<std::string>> warmed;
    if (warmed.insert(args).second) {
        Child c = pf::bench::spawnGame(args, cpus);
        pf::bench::readLine(c);
        pf::bench::reap(c);
    }
    double exitMs = 0.0;
    for (auto _ : state) {
        Child c = pf::bench::spawnGame(args, cpus);
        if (c.pid < 0) {
            state.SkipWithError("cannot start the game");
            return;
        }
        const std::string said = pf::bench::readLine(c);
        const auto at = std::chrono::steady_clock::now();
        const auto ended = pf::bench::reap(c);
        const auto gone = std::chrono::steady_clock::now();
        if (said != name || ended.status != 0) {
            state.SkipWithError(
                ("the game said '" + said + "' and ended with " + std::to_string(ended.status))
                    .c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(at - c.started).count());
        exitMs += std::chrono::duration<double, std::milli>(gone - c.started).count();
    }
    state.counters["exit_ms"] = benchmark::Counter(exitMs, benchmark::Counter::kAvgIterations);
}

void BM_StartupToHomeShown(benchmark::State& state) {
    startup(state, kHomeShown);
}
void BM_StartupToHomeReady(benchmark::State& state) {
    startup(state, kHomeReady);
}

void configurations(benchmark::internal::Benchmark* b) {
    b->ArgNames({"scale", "cpus", "virtual"});
    for (const int scale : {1, 2, 4}) {
        for (const int cpus : {1, 4}) {
            b->Args({scale, cpus, kReal});
        }
    }
    b->Args({2, 4, kVirtual});
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    b->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics(
        "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

BENCHMARK(BM_StartupToHomeShown)->Apply(configurations);
BENCHMARK(BM_StartupToHomeReady)->Apply(configurations);

}  // namespace
