#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace pf::bench {

/// Ends a drawn frame. With `readBack` it first reads one pixel back, so that a GPU-style
/// renderer has really drawn the frame before the clock stops.
inline void finish(SDL_Renderer* r, bool readBack) {
    if (readBack) {
        Uint32 px = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
        benchmark::DoNotOptimize(px);
    }
    SDL_RenderPresent(r);
}

}  // namespace pf::bench
