#include "Platform.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "Affine.h"
#include "Log.h"
#include "RenderContext.h"
#include "ScreenLimits.h"
#include "Stage.h"
#include "WebPlatform.h"

namespace pf {

Platform::Platform(const EngineConfig& config) : _config(config) {
    adoptPicture(_config.widthPx, _config.heightPx);
}

Platform::~Platform() {
    _turned.reset();
    _rows.reset();
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    if (_sdlStarted) {
        IMG_Quit();
        SDL_Quit();
    }
}

void Platform::adoptPicture(int wPx, int hPx) {
    wPx = std::max(1, wPx);
    hPx = std::max(1, hPx);
    // The whole screen shows the game: the design space fits the shorter way, the other way
    // shows more points.
    _contentScale = std::min(static_cast<float>(wPx) / _config.baseWidth,
                             static_cast<float>(hPx) / _config.baseHeight);
    if (_contentScale <= 0.0f) {
        _contentScale = 1.0f;
    }
    _letterbox = Letterbox(wPx, hPx, wPx, hPx);
}

bool Platform::start() {
    if (_config.headless) {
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
    _sdlStarted = true;
    IMG_Init(IMG_INIT_PNG);

    // In a browser the page is the screen: the canvas fills the window and follows it.
    const bool fillsScreen = _config.fullScreen || WebPlatform::kBrowser;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (_config.fullScreen && !WebPlatform::kBrowser) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else if (!_config.headless) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    _window = SDL_CreateWindow(_config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               _config.widthPx, _config.heightPx, flags);
    if (_window == nullptr) {
        Log::error(std::string("No window: ") + SDL_GetError());
        return false;
    }
    _renderer =
        _config.headless
            ? SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE)
            : createDesktopRenderer();
    if (_renderer == nullptr) {
        Log::error(std::string("No renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        _turned = std::make_unique<TurnedPictures>(_renderer);
        _rows = std::make_unique<UniformRows>(_renderer);
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // The picture is fixed from here on; later outputs show it letterboxed. A full screen of
    // a shape or size the game does not lay out shows the nearest picture it does.
    const SDL_Point picture = fillsScreen ? ScreenLimits::fit(w, h) : SDL_Point{w, h};
    adoptPicture(picture.x, picture.y);
    if (picture.x != w || picture.y != h) {
        Log::info("The screen is " + std::to_string(w) + "x" + std::to_string(h) +
                  "; the game shows " + std::to_string(picture.x) + "x" +
                  std::to_string(picture.y) + " in it");
        _letterbox = Letterbox(picture.x, picture.y, std::max(1, w), std::max(1, h));
    }
    return true;
}

namespace {

/// The OpenGL renderer's GL_RENDERER string, or empty when `r` is not an OpenGL one.
std::string glRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

/// A GL driver that draws on the CPU: slower here than SDL's own software renderer.
bool rasterisesOnCpu(const std::string& glRenderer) {
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (glRenderer.find(cpu) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

SDL_Renderer* Platform::createDesktopRenderer() {
    SDL_Renderer* r = SDL_CreateRenderer(
        _window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info;
    if (r != nullptr && SDL_GetRendererInfo(r, &info) == 0) {
        const std::string gl = glRendererName(r);
        // A driver asked for by name (SDL_RENDER_DRIVER) is taken as it is.
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (!rasterisesOnCpu(gl) || (asked != nullptr && *asked != '\0')) {
            Log::info(std::string("Renderer: ") + info.name + " (accelerated" +
                      (gl.empty() ? std::string() : ", " + gl) + ")");
            return r;
        }
        Log::info("The accelerated renderer " + std::string(info.name) + " draws on the CPU (" +
                  gl + "): using the software renderer");
        SDL_DestroyRenderer(r);
    } else {
        Log::info(std::string("No accelerated renderer (") + SDL_GetError() +
                  "): using the software renderer");
    }
    r = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (r != nullptr) {
        Log::info("Renderer: software");
    }
    return r;
}

bool Platform::fitOutput() {
    if (_renderer == nullptr) {
        return false;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == outputWidthPx() && h == outputHeightPx()) {
        return false;
    }
    _letterbox = Letterbox(widthPx(), heightPx(), w, h);
    return true;
}

bool Platform::setFullscreen(bool on) {
    if (_window == nullptr || on == fullscreen()) {
        return false;
    }
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Full screen could not change: ") + SDL_GetError());
    }
    return fitOutput();  // where the change is at once; elsewhere SDL's size event follows
}

bool Platform::fullscreen() const {
    return _window != nullptr && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Platform::resizeWindow(int w, int h) {
    if (_window == nullptr || w <= 0 || h <= 0) {
        return false;
    }
    SDL_SetWindowSize(_window, w, h);
    return fitOutput();
}

SDL_Point Platform::windowSize() const {
    SDL_Point size{0, 0};
    if (_window != nullptr) {
        SDL_GetWindowSize(_window, &size.x, &size.y);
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
    return _sdlStarted && SDL_PollEvent(&e) != 0;
}

void Platform::render(Stage& stage) {
    if (_renderer == nullptr) {
        return;
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    RenderContext ctx(_renderer, _contentScale * _letterbox.scale(), _turned.get(), _rows.get());
    if (_letterbox.letterboxed()) {
        const Point at = _letterbox.offset();
        ctx.placeOnScreen(SDL_FPoint{at.x, at.y}, _letterbox.frame());
    }
    stage.render(ctx, Affine{}, 1.0f);
}

void Platform::present() {
    if (_renderer != nullptr) {
        SDL_RenderPresent(_renderer);
    }
}

bool Platform::screenshot(const std::filesystem::path& path) {
    if (_renderer == nullptr) {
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
        SDL_RenderReadPixels(_renderer, &whole, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) {
        // Closed here, not by the encoder: a full disk may show only when the file's last
        // buffer is written out at the close.
        SDL_RWops* out = SDL_RWFromFile(path.string().c_str(), "wb");
        ok = out != nullptr && IMG_SavePNG_RW(s, out, 0) == 0;
        ok = (out == nullptr || SDL_RWclose(out) == 0) && ok;
    }
    SDL_FreeSurface(s);
    if (!ok) {
        Log::error("Could not save the screenshot " + path.string() + ": " + SDL_GetError());
    }
    return ok;
}

}  // namespace pf
