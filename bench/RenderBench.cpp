// A rendered frame of N sprites through the display list beside a bare SDL loop drawing
// the same sprites with the same texture and source rectangles, at 960 × 640.
//
// Software: the offscreen video driver with the software renderer and
// SDL_FRAMEBUFFER_ACCELERATION=0. OpenGL: the opengl renderer where the machine has one
// (timed with a pixel read-back, since presenting alone does not wait for the GPU).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameFinish.h"
#include "engine/AssetRegistry.h"
#include "engine/Image.h"
#include "engine/RenderContext.h"
#include "engine/Stage.h"

namespace {

// Measures what the display list costs over plain SDL calls. Both loops open a Scene, take its
// frames in rotation and ask Scene::place for each position, so they put the same pictures in the
// same spots. One builds a Stage of Images before timing and renders it every iteration; the other
// issues the copies directly. Thin wrappers pair each loop with a renderer.
constexpr int kWidth = 960;
constexpr int kHeight = 640;

// Owns the raw window and renderer and frees them in its destructor. The unique_ptr member rules
// out copying, so they are freed once.
struct Scene {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<pf::AssetRegistry> assets;
    // Not owned: taken from assets, so usable only while that registry lives.
    std::vector<const pf::Frame*> frames;

    // Stops at the first failure and returns false. Whatever was made by then stays in the members
    // for the destructor to release.
    bool open(bool opengl) {
        // The hints come before SDL_Init because the video driver is chosen there.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        if (opengl) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        }
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, opengl ? SDL_WINDOW_OPENGL : 0);
        if (window == nullptr) {
            return false;
        }
        renderer = SDL_CreateRenderer(window, -1,
                                      opengl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr) {
            return false;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        // The driver hint is only a preference: SDL may fall back to another accelerated renderer,
        // whose times would then be reported as OpenGL.
        if (opengl && std::string(info.name) != "opengl") {
            return false;
        }
        assets = std::make_unique<pf::AssetRegistry>(renderer, 2.0f);
        assets->loadFolder(std::filesystem::path(PINKFLIGHT_ASSET_ROOT) / "assets" / "2x");
        for (const char* name : {"blue tit bigger", "cancer10000", "character_normal", "music note",
                                 "lifeHeart", "cancer20001"}) {
            frames.push_back(&assets->frame(name));
        }
        return true;
    }
    // The registry goes first, while its renderer still exists; left to member destruction it
    // would outlive SDL_Quit. The null checks cover an open() that failed halfway.
    ~Scene() {
        assets.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    /// Sprite i's place in points, the same for both loops.
    static pf::Point place(int i) {
        // Stays within x 0 to 439 and y 0 to 299. Sprite 12 gives 444 % 440 = 4 and 636 % 300 =
        // 36, so it sits at (4, 36).
        return pf::Point{static_cast<float>((i * 37) % 440), static_cast<float>((i * 53) % 300)};
    }
};

using pf::bench::finish;

void displayList(benchmark::State& state, bool opengl) {
    Scene scene;
    if (!scene.open(opengl)) {
        state.SkipWithError(opengl ? "no OpenGL renderer here" : "no software renderer");
        return;
    }
    // The stage is filled before timing starts, so creating the Images is not measured.
    const int n = static_cast<int>(state.range(0));
    auto stage = std::make_shared<pf::Stage>(480.0f, 320.0f);
    for (int i = 0; i < n; ++i) {
        // The index wraps round the six frames: sprite 7 takes frame 1.
        auto img = std::make_shared<pf::Image>(
            scene.frames[static_cast<std::size_t>(i) % scene.frames.size()]);
        const pf::Point p = Scene::place(i);
        img->x = p.x;
        img->y = p.y;
        stage->addChild(img);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(scene.renderer, 0, 0, 0, 255);
        SDL_RenderClear(scene.renderer);
        pf::RenderContext ctx(scene.renderer, 2.0f);
        stage->render(ctx, pf::Affine{}, 1.0f);
        finish(scene.renderer, opengl);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void bareSdl(benchmark::State& state, bool opengl) {
    Scene scene;
    if (!scene.open(opengl)) {
        state.SkipWithError(opengl ? "no OpenGL renderer here" : "no software renderer");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(scene.renderer, 0, 0, 0, 255);
        SDL_RenderClear(scene.renderer);
        for (int i = 0; i < n; ++i) {
            // Frame choice and position are worked out inside the timed loop here, while the
            // display list had them settled beforehand.
            const pf::Frame* f = scene.frames[static_cast<std::size_t>(i) % scene.frames.size()];
            const pf::Point p = Scene::place(i);
            // The same per-sprite state the display list sets.
            SDL_SetTextureAlphaMod(f->texture, 255);
            SDL_SetTextureColorMod(f->texture, 255, 255, 255);
            SDL_SetTextureScaleMode(f->texture, SDL_ScaleModeLinear);
            // Points become pixels at the 2x scale: sprite 12 at (4, 36) is drawn at pixel (8,
            // 72).
            const SDL_FRect dst{p.x * 2.0f, p.y * 2.0f, f->width * 2.0f, f->height * 2.0f};
            SDL_RenderCopyF(scene.renderer, f->texture, &f->source, &dst);
        }
        finish(scene.renderer, opengl);
    }
    // Counts sprites, not frames, so the reported rate is sprites per second.
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_DisplayListSoftware(benchmark::State& s) {
    displayList(s, false);
}
void BM_BareSdlSoftware(benchmark::State& s) {
    bareSdl(s, false);
}
void BM_DisplayListOpenGL(benchmark::State& s) {
    displayList(s, true);
}
void BM_BareSdlOpenGL(benchmark::State& s) {
    bareSdl(s, true);
}

// The argument is the sprite count; comparing 100 with 300 separates the cost per sprite from the
// fixed cost of clearing and presenting.
BENCHMARK(BM_DisplayListSoftware)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlSoftware)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisplayListOpenGL)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlOpenGL)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
