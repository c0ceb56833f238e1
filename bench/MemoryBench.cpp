// Resident memory of a fresh process: the home screen and then 18,000 autopilot frames
// (--headless --clock virtual --seed 7 --autopilot), at 1x, 2x and 4x, beside the bytes the
// artwork's pages take decoded (width x height x 4 of every atlas and font page of that
// scale in the asset folder).
//
// peak_MiB is the child's VmHWM (wait4's ru_maxrss); steady_MiB the median VmRSS of
// /proc/<pid>/status sampled every 10 ms over the second half of the flight;
// pages_MiB the pages' bytes. The time is the whole run's. PINKFLIGHT_BENCH_FLIGHT_FRAMES
// shortens the flight (the test suite's quick run).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "EnvCount.h"

namespace {

int flightFrames() {
    const int n = pf::bench::envCount("PINKFLIGHT_BENCH_FLIGHT_FRAMES");
    return n > 0 ? n : 18000;
}

/// Width x height x 4 summed over the PNG pages in assets/{scale}x, from their headers.
double pageBytes(int scale) {
    const auto dir =
        std::filesystem::path(PINKFLIGHT_ASSET_ROOT) / "assets" / (std::to_string(scale) + "x");
    double total = 0.0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        unsigned char h[24] = {};
        if (!in.read(reinterpret_cast<char*>(h), sizeof(h))) {
            continue;
        }
        auto be32 = [&h](int at) {
            return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) |
                   (std::uint32_t{h[at + 2]} << 8) | std::uint32_t{h[at + 3]};
        };
        total += 4.0 * be32(16) * be32(20);
    }
    return total;
}

void BM_MemoryHomeAndFlight(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const std::vector<std::string> args = {"--headless",  "--clock",
                                           "virtual",     "--seed",
                                           "7",           "--autopilot",
                                           "--frames",    std::to_string(flightFrames()),
                                           "--size",      pf::bench::sizeForScale(scale),
                                           "--store-dir", pf::bench::benchStoreDir().string()};
    constexpr double kMiB = 1024.0 * 1024.0;
    double peak = 0.0;
    double steady = 0.0;
    for (auto _ : state) {
        pf::bench::Child c = pf::bench::spawnGame(args, 4, false);
        if (c.pid < 0) {
            state.SkipWithError("cannot start the game");
            return;
        }
        std::vector<std::pair<double, long>> samples;  // seconds since the start, bytes
        for (;;) {
            const long rss = pf::bench::procStatusBytes(c.pid, "VmRSS");
            if (rss < 0 || pf::bench::ended(c)) {
                break;
            }
            samples.emplace_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - c.started).count(),
                rss);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const auto ended = pf::bench::reap(c);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - c.started).count();
        if (ended.status != 0) {
            state.SkipWithError(("the game ended with " + std::to_string(ended.status)).c_str());
            return;
        }
        std::vector<long> late;
        for (const auto& [t, rss] : samples) {
            if (t >= seconds / 2.0) {
                late.push_back(rss);
            }
        }
        if (!late.empty()) {
            std::nth_element(late.begin(), late.begin() + late.size() / 2, late.end());
            steady += static_cast<double>(late[late.size() / 2]);
        }
        peak += static_cast<double>(ended.peakBytes);
        state.SetIterationTime(seconds);
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["peak_MiB"] = benchmark::Counter(peak / kMiB, avg);
    state.counters["steady_MiB"] = benchmark::Counter(steady / kMiB, avg);
    state.counters["pages_MiB"] = pageBytes(scale) / kMiB;
}

BENCHMARK(BM_MemoryHomeAndFlight)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
