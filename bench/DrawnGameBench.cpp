// A drawn autopilot game, headless on the virtual clock, at 960 × 640 and 1920 × 1080: every
// frame is the engine's whole step (input, update, drawing with the software renderer on the
// offscreen driver, presenting), timed from the first frame of the run screen on, flights
// and the frames between them alike. Counters: the median, 99th percentile and largest frame
// in microseconds. PINKFLIGHT_BENCH_DRAWN_FRAMES sets the frames timed; without it,
// PINKFLIGHT_BENCH_FLIGHT_FRAMES (the suite's short run), else 7,200.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EnvCount.h"
#include "Percentile.h"
#include "app/Main.h"
#include "engine/Engine.h"
#include "progress/UserDataManager.h"
#include "run/Autopilot.h"
#include "run/RunState.h"
#include "services/UnsupportedAdvertising.h"
#include "services/UnsupportedGameServices.h"

namespace {

using pf::bench::percentile;

int drawnFrames() {
    // The drawn frames' own count when it is set at all, else the flights'.
    const int n = pf::bench::envCount(std::getenv("PINKFLIGHT_BENCH_DRAWN_FRAMES") != nullptr
                                          ? "PINKFLIGHT_BENCH_DRAWN_FRAMES"
                                          : "PINKFLIGHT_BENCH_FLIGHT_FRAMES");
    return n > 0 ? n : 7200;
}

void BM_DrawnGame(benchmark::State& state) {
    pf::UserDataManager::resetInstance();
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() /
        ("pinkflight-drawnbench-" + std::to_string(::getpid()) + "-" +
         std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
    std::filesystem::create_directories(store);
    std::vector<double> frames;
    {
        pf::EngineConfig c;
        c.widthPx = static_cast<int>(state.range(0));
        c.heightPx = static_cast<int>(state.range(1));
        c.virtualClock = true;
        c.headless = true;
        c.storeDir = store;
        c.assetRoot = PINKFLIGHT_ASSET_ROOT;
        pf::Engine engine(c);
        if (!engine.start()) {
            state.SkipWithError("the engine did not start");
            return;
        }
        pf::Main game(engine, std::make_unique<pf::UnsupportedGameServices>(),
                      std::make_unique<pf::UnsupportedAdvertising>(), pf::ServiceSettings{});
        game.start();
        pf::Autopilot pilot(engine, false);
        for (int i = 0; i < 600 && dynamic_cast<pf::RunState*>(engine.state()) == nullptr; ++i) {
            engine.step();
            pilot.look();
        }
        const int wanted = drawnFrames();
        frames.reserve(static_cast<std::size_t>(wanted));
        for (auto _ : state) {
            for (int i = 0; i < wanted; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                engine.step();
                const auto t1 = std::chrono::steady_clock::now();
                pilot.look();
                frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            }
        }
        state.counters["games"] = static_cast<double>(pilot.games());
        state.counters["hits"] = static_cast<double>(pilot.hits());
    }
    pf::UserDataManager::resetInstance();
    std::error_code ec;
    std::filesystem::remove_all(store, ec);
    state.counters["frame_median_us"] = percentile(frames, 0.5);
    state.counters["frame_p99_us"] = percentile(frames, 0.99);
    state.counters["frame_max_us"] = percentile(frames, 1.0);
    state.counters["frames"] = static_cast<double>(frames.size());
}

}  // namespace

BENCHMARK(BM_DrawnGame)
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
