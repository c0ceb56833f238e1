#include "Platform.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "Affine.h"
#include "Log.h"
#include "RenderContext.h"
#include "Stage.h"

namespace pf {

Platform::Platform(const EngineConfig& config) : config_(config) {
    adoptPicture(config_.widthPx, config_.heightPx);
}

Platform::~Platform() {
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
}

void Platform::adoptPicture(int wPx, int hPx) {
    wPx = std::max(1, wPx);
    hPx = std::max(1, hPx);
    // The whole screen shows the game: the design space fits the shorter way, the other way
    // shows more points.
    contentScale_ = std::min(static_cast<float>(wPx) / config_.baseWidth,
                             static_cast<float>(hPx) / config_.baseHeight);
    if (contentScale_ <= 0.0f) {
        contentScale_ = 1.0f;
    }
    letterbox_ = Letterbox(wPx, hPx, wPx, hPx);
}

bool Platform::start() {
    if (config_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        SDL_SetHint("SDL_AUDIODRIVER", "dummy");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Touches and the mouse stay apart: each is handled once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG);

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else if (!config_.headless) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    window_ = SDL_CreateWindow(config_.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config_.widthPx, config_.heightPx, flags);
    if (window_ == nullptr) {
        Log::error(std::string("No window: ") + SDL_GetError());
        return false;
    }
    if (!config_.headless) {
        renderer_ = SDL_CreateRenderer(
            window_, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ == nullptr) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ == nullptr) {
        Log::error(std::string("No renderer: ") + SDL_GetError());
        return false;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The picture is fixed from here on; later outputs show it letterboxed.
    adoptPicture(w, h);
    return true;
}

bool Platform::fitOutput() {
    if (renderer_ == nullptr) {
        return false;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == outputWidthPx() && h == outputHeightPx()) {
        return false;
    }
    letterbox_ = Letterbox(widthPx(), heightPx(), w, h);
    return true;
}

bool Platform::setFullscreen(bool on) {
    if (window_ == nullptr || on == fullscreen()) {
        return false;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Full screen could not change: ") + SDL_GetError());
    }
    return fitOutput();  // where the change is at once; elsewhere SDL's size event follows
}

bool Platform::fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Platform::resizeWindow(int w, int h) {
    if (window_ == nullptr || w <= 0 || h <= 0) {
        return false;
    }
    SDL_SetWindowSize(window_, w, h);
    return fitOutput();
}

SDL_Point Platform::windowSize() const {
    SDL_Point size{0, 0};
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &size.x, &size.y);
    }
    return size;
}

Point Platform::windowToOutput(float x, float y) const {
    const SDL_Point win = windowSize();
    // High-density screens have more device pixels than window coordinates.
    const float sx =
        win.x > 0 ? static_cast<float>(outputWidthPx()) / static_cast<float>(win.x) : 1.0f;
    const float sy =
        win.y > 0 ? static_cast<float>(outputHeightPx()) / static_cast<float>(win.y) : 1.0f;
    return Point{x * sx, y * sy};
}

void Platform::keepAwake(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool Platform::pollEvent(SDL_Event& e) {
    return sdlStarted_ && SDL_PollEvent(&e) != 0;
}

void Platform::render(Stage& stage) {
    if (renderer_ == nullptr) {
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    RenderContext ctx(renderer_, contentScale_ * letterbox_.scale());
    if (letterbox_.letterboxed()) {
        const Point at = letterbox_.offset();
        ctx.placeOnScreen(SDL_FPoint{at.x, at.y}, letterbox_.frame());
    }
    stage.render(ctx, Affine{}, 1.0f);
}

void Platform::present() {
    if (renderer_ != nullptr) {
        SDL_RenderPresent(renderer_);
    }
}

bool Platform::screenshot(const std::filesystem::path& path) {
    if (renderer_ == nullptr) {
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, outputWidthPx(), outputHeightPx(), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        return false;
    }
    // The rectangle, not the whole viewport: a size change SDL has seen before the engine
    // has must not write past the surface.
    const SDL_Rect whole{0, 0, s->w, s->h};
    bool ok =
        SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    ok = ok && IMG_SavePNG(s, path.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        Log::error("Could not save the screenshot " + path.string() + ": " + SDL_GetError());
    }
    return ok;
}

}  // namespace pf
