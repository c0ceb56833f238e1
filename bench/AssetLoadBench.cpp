// Loading the 2x artwork set: decoding and uploading every atlas page and font page.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/AssetRegistry.h"

namespace {

// Times one construction, folder load and teardown of an AssetRegistry per iteration, on a
// software renderer made once outside the loop. The registry is local to the loop body, so each
// pass starts with a new one, and its destructor runs inside the timed region while the renderer
// still exists.
void BM_Load2xArtwork(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("SDL video did not start");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 960, 640, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    const auto dir = std::filesystem::path(PINKFLIGHT_ASSET_ROOT) / "assets" / "2x";
    for (auto _ : state) {
        pf::AssetRegistry registry(renderer, 2.0f);
        const auto report = registry.loadFolder(dir);
        benchmark::DoNotOptimize(report.frames);
        if (report.failures != 0) {
            state.SkipWithError("the 2x set did not load cleanly");
            break;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

// Wall-clock time is reported and sets the iteration count, so time spent waiting on file reads
// counts too.
BENCHMARK(BM_Load2xArtwork)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
