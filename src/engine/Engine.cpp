#include "Engine.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Log.h"
#include "RenderContext.h"

namespace pf {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(config_.virtualClock ? Clock::Mode::Virtual : Clock::Mode::Real),
      random_(config_.seed),
      timers_(clock_),
      tweens_(clock_),
      stage_(std::make_shared<Stage>(config_.baseWidth, config_.baseHeight)) {
    computeScales(config_.widthPx, config_.heightPx);
    outputWidthPx_ = widthPx_;
    outputHeightPx_ = heightPx_;
}

Engine::~Engine() {
    if (state_) {
        state_->destroy();
        state_->removeFromParent();
        state_.reset();
    }
    pending_.reset();
    stage_->removeChildren();
    if (recordFile_ != nullptr) {
        std::fclose(recordFile_);
    }
    sound_.reset();
    assets_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        SoundManager::closeAudio();
        IMG_Quit();
        SDL_Quit();
    }
}

int Engine::assetScaleFor(float contentScale) {
    if (contentScale <= 1.0f) {
        return 1;
    }
    if (contentScale <= 2.0f) {
        return 2;
    }
    return 4;
}

void Engine::computeScales(int wPx, int hPx) {
    widthPx_ = std::max(1, wPx);
    heightPx_ = std::max(1, hPx);
    // The whole screen shows the game: the design space fits the shorter way, the other way
    // shows more points.
    contentScale_ = std::min(static_cast<float>(widthPx_) / config_.baseWidth,
                             static_cast<float>(heightPx_) / config_.baseHeight);
    if (contentScale_ <= 0.0f) {
        contentScale_ = 1.0f;
    }
    if (assets_ == nullptr) {
        assetScale_ =
            config_.forcedAssetScale != 0 ? config_.forcedAssetScale : assetScaleFor(contentScale_);
    }
    stage_->setSize(std::ceil(static_cast<float>(widthPx_) / contentScale_ - 1e-4f),
                    std::ceil(static_cast<float>(heightPx_) / contentScale_ - 1e-4f));
}

bool Engine::start() {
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
    computeScales(w, h);
    // The picture is fixed from here on; later outputs show it letterboxed.
    outputWidthPx_ = widthPx_;
    outputHeightPx_ = heightPx_;
    assets_ = std::make_unique<AssetRegistry>(renderer_, static_cast<float>(assetScale_));
    SoundManager::openAudio();
    sound_ = std::make_unique<SoundManager>(*assets_, clock_);
    return true;
}

AssetRegistry::LoadReport Engine::loadAssets() {
    AssetRegistry::LoadReport total;
    const auto root = config_.assetRoot;
    for (const auto& dir :
         {root / "assets" / (std::to_string(assetScale_) + "x"), root / "sounds"}) {
        const auto r = assets_->loadFolder(dir);
        total.frames += r.frames;
        total.fonts += r.fonts;
        total.sounds += r.sounds;
        total.failures += r.failures;
    }
    return total;
}

void Engine::keepAwake(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Engine::setFullscreen(bool on) {
    if (window_ == nullptr || on == fullscreen()) {
        return;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Full screen could not change: ") + SDL_GetError());
    }
    fitOutput();  // where the change is at once; elsewhere SDL's size event follows
}

bool Engine::fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Engine::resizeWindow(int w, int h) {
    if (window_ == nullptr || w <= 0 || h <= 0) {
        return;
    }
    SDL_SetWindowSize(window_, w, h);
    fitOutput();
}

void Engine::fitOutput() {
    if (renderer_ == nullptr) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == outputWidthPx_ && h == outputHeightPx_) {
        return;
    }
    outputWidthPx_ = w;
    outputHeightPx_ = h;
    fitScale_ = std::min(static_cast<float>(w) / static_cast<float>(widthPx_),
                         static_cast<float>(h) / static_cast<float>(heightPx_));
    fitOffset_ = Point{std::round((static_cast<float>(w) - widthPx_ * fitScale_) / 2.0f),
                       std::round((static_cast<float>(h) - heightPx_ * fitScale_) / 2.0f)};
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    note(ScriptEvent::Kind::Resize, static_cast<float>(ww), static_cast<float>(wh));
    resized.notify(w, h);
}

Point Engine::windowToOutput(float x, float y) const {
    int ww = 0;
    int wh = 0;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &ww, &wh);
    }
    // High-density screens have more device pixels than window coordinates.
    const float sx = ww > 0 ? static_cast<float>(outputWidthPx_) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(outputHeightPx_) / static_cast<float>(wh) : 1.0f;
    return Point{x * sx, y * sy};
}

Point Engine::outputToStage(Point px) const {
    const float toPoints = 1.0f / (contentScale_ * fitScale_);
    return Point{(px.x - fitOffset_.x) * toPoints, (px.y - fitOffset_.y) * toPoints};
}

bool Engine::onPicture(Point px) const {
    return px.x >= fitOffset_.x && px.y >= fitOffset_.y &&
           px.x <= fitOffset_.x + widthPx_ * fitScale_ &&
           px.y <= fitOffset_.y + heightPx_ * fitScale_;
}

void Engine::setState(std::shared_ptr<State> state) {
    pending_ = std::move(state);
    pendingSet_ = true;
    if (!state_) {
        applyPendingState();  // the first state starts at once
    }
}

void Engine::clearState() {
    pending_.reset();
    pendingSet_ = true;
    applyPendingState();
}

void Engine::applyPendingState() {
    if (!pendingSet_) {
        return;
    }
    pendingSet_ = false;
    if (state_) {
        state_->destroy();
        state_->removeFromParent();
        sound_->stopTransient();
        state_.reset();  // the old state is gone before the new one begins
    }
    state_ = std::move(pending_);
    if (state_) {
        state_->attach(*this);
        state_->name = state_->stateName();
        state_->camera.setViewport(stage_->stageWidth());
        stage_->addChildAt(state_, 0);
        state_->initialize();
    }
}

void Engine::setPlaying(bool playing, bool endTouches) {
    if (playing == playing_) {
        return;
    }
    playing_ = playing;
    if (endTouches) {
        stage_->cancelTouches();
        pointerDown_ = false;
    }
}

void Engine::note(ScriptEvent::Kind kind, float x, float y) {
    if (recordFile_ == nullptr) {
        return;
    }
    ScriptEvent e{frame_, kind, x, y};
    std::fprintf(recordFile_, "%s\n", e.format().c_str());
    std::fflush(recordFile_);
}

bool Engine::record(const std::filesystem::path& path) {
    recordFile_ = std::fopen(path.string().c_str(), "w");
    if (recordFile_ == nullptr) {
        Log::error("Cannot write the record file " + path.string());
        return false;
    }
    return true;
}

void Engine::pointerDown(float x, float y) {
    note(ScriptEvent::Kind::Down, x, y);
    if (pointerDown_) {
        stage_->touch(0, TouchPhase::Ended, pointer_);
    }
    pointerDown_ = true;
    pointer_ = Point{x, y};
    stage_->touch(0, TouchPhase::Began, pointer_);
}

void Engine::pointerMove(float x, float y) {
    if (!pointerDown_) {
        return;
    }
    note(ScriptEvent::Kind::Move, x, y);
    pointer_ = Point{x, y};
    stage_->touch(0, TouchPhase::Moved, pointer_);
}

void Engine::pointerUp() {
    if (!pointerDown_) {
        return;
    }
    note(ScriptEvent::Kind::Up);
    pointerDown_ = false;
    stage_->touch(0, TouchPhase::Ended, pointer_);
}

void Engine::pressBack() {
    note(ScriptEvent::Kind::Back);
    backKey.notify();
}

void Engine::deactivate() {
    if (!active_) {
        return;
    }
    note(ScriptEvent::Kind::Deactivate);
    active_ = false;
    stage_->cancelTouches();
    pointerDown_ = false;
    clock_.suspend();
    deactivated.notify();
}

void Engine::activate() {
    if (active_) {
        return;
    }
    note(ScriptEvent::Kind::Activate);
    active_ = true;
    clock_.resume();
    lastRealMs_ = -1.0;  // no catching up on the time spent away
    activated.notify();
}

void Engine::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quitting_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            deactivate();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            activate();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                deactivate();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                activate();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                fitOutput();
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat == 0 &&
                (e.key.keysym.sym == SDLK_F11 ||
                 ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                  (e.key.keysym.mod & KMOD_ALT) != 0))) {
                setFullscreen(!fullscreen());
            }
            break;
        case SDL_KEYUP:
            // The back key acts when it is let go (Android's back; Escape or Backspace on the
            // desktop). SDL keeps it from closing the app.
            if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE ||
                e.key.keysym.sym == SDLK_BACKSPACE) {
                pressBack();
            }
            break;
        case SDL_APP_TERMINATING:
            exitNotice.notify();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                // A press on a bar touches nothing; its moves and release are then ignored.
                const Point px =
                    windowToOutput(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (onPicture(px)) {
                    const Point p = outputToStage(px);
                    pointerDown(p.x, p.y);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (pointerDown_ && e.motion.which != SDL_TOUCH_MOUSEID) {
                // Off the picture the pointer goes on beyond the stage's edge, as off the
                // window: what it pressed sees it leave, and the release still ends it.
                const Point p = outputToStage(
                    windowToOutput(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                pointerMove(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                pointerUp();
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window. Fingers beyond the first get
            // their own ids; the first acts as the pointer, so a recorded play replays the
            // same. A finger that comes down on a bar is left out until it lifts.
            const Point px{e.tfinger.x * static_cast<float>(outputWidthPx_),
                           e.tfinger.y * static_cast<float>(outputHeightPx_)};
            if (e.type == SDL_FINGERDOWN && !onPicture(px)) {
                barFingers_.insert(e.tfinger.fingerId);
                break;
            }
            if (barFingers_.count(e.tfinger.fingerId) != 0) {
                if (e.type == SDL_FINGERUP) {
                    barFingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            const Point p = outputToStage(px);
            const int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
            if (e.type == SDL_FINGERDOWN) {
                if (!pointerDown_) {
                    pointerDown(p.x, p.y);
                } else {
                    stage_->touch(id, TouchPhase::Began, p);
                }
            } else if (e.type == SDL_FINGERMOTION) {
                if (stage_->fingersDown() > 0) {
                    stage_->touch(id, TouchPhase::Moved, p);
                }
                pointerMove(p.x, p.y);
            } else {
                stage_->touch(id, TouchPhase::Ended, p);
                if (stage_->fingersDown() <= 1) {
                    pointerUp();
                }
            }
            break;
        }
        default:
            break;
    }
}

void Engine::pollEvents() {
    if (!sdlStarted_) {
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        handleEvent(e);
    }
}

void Engine::playScript() {
    while (!script_.empty() && script_.front().frame <= frame_) {
        const ScriptEvent e = script_.front();
        script_.pop_front();
        switch (e.kind) {
            case ScriptEvent::Kind::Down:
                pointerDown(e.x, e.y);
                break;
            case ScriptEvent::Kind::Move:
                pointerMove(e.x, e.y);
                break;
            case ScriptEvent::Kind::Up:
                pointerUp();
                break;
            case ScriptEvent::Kind::Back:
                pressBack();
                break;
            case ScriptEvent::Kind::Deactivate:
                deactivate();
                break;
            case ScriptEvent::Kind::Activate:
                activate();
                break;
            case ScriptEvent::Kind::Resize:
                resizeWindow(static_cast<int>(e.x), static_cast<int>(e.y));
                break;
        }
    }
}

void Engine::fixedUpdate() {
    constexpr double seconds = 1.0 / 60.0;
    if (playing_ && state_) {
        // The world moves first: the state's own work of the frame sees where it stands now.
        state_->stepPhysics();
        state_->update(seconds);
    }
    timers_.update();
    tweens_.update();
    stage_->advanceTime(seconds);
    if (state_) {
        state_->endOfFrame();
    }
}

void Engine::afterFrame() {
    sound_->update();
    if (state_) {
        state_->placeViews();
    }
}

bool Engine::step() {
    ++frame_;
    pollEvents();
    playScript();
    applyPendingState();

    int updates = 0;
    if (active_) {
        if (clock_.mode() == Clock::Mode::Virtual) {
            clock_.advance(kFrameMs);
            updates = 1;
        } else {
            const double now = clock_.now();
            if (lastRealMs_ < 0.0) {
                lastRealMs_ = now - kFrameMs;
            }
            accumulatorMs_ += now - lastRealMs_;
            lastRealMs_ = now;
            // A long stall is not made up: at most four updates in one frame.
            accumulatorMs_ = std::min(accumulatorMs_, 4.0 * kFrameMs);
            while (accumulatorMs_ >= kFrameMs - 1e-6) {
                accumulatorMs_ -= kFrameMs;
                ++updates;
            }
        }
    }
    for (int i = 0; i < updates; ++i) {
        fixedUpdate();
    }
    if (sound_) {
        afterFrame();
    }
    if (drawing_) {
        render();
    }

    for (auto [it, end] = shots_.equal_range(frame_); it != end; ++it) {
        screenshot(it->second);
    }
    for (auto [it, end] = dumps_.equal_range(frame_); it != end; ++it) {
        std::FILE* f = std::fopen(it->second.string().c_str(), "w");
        if (f == nullptr) {
            Log::error("Cannot write the dump " + it->second.string());
            continue;
        }
        const std::string text = dump().dump(2);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fputc('\n', f);
        std::fclose(f);
    }
    if (renderer_ != nullptr) {
        SDL_RenderPresent(renderer_);
    }
    frameShown.notify();
    if (frameLimit_ != 0 && frame_ >= frameLimit_) {
        quitting_ = true;
    }
    return !quitting_;
}

void Engine::run() {
    const bool pace = clock_.mode() == Clock::Mode::Real;
    double next = static_cast<double>(SDL_GetPerformanceCounter());
    const double ticksPerFrame = static_cast<double>(SDL_GetPerformanceFrequency()) / 60.0;
    while (step()) {
        if (!pace) {
            continue;
        }
        // The software renderer does not wait for vsync: keep to 60 frames a second here.
        next += ticksPerFrame;
        const double now = static_cast<double>(SDL_GetPerformanceCounter());
        if (next > now) {
            const double ms =
                (next - now) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
            if (ms >= 1.0) {
                SDL_Delay(static_cast<Uint32>(ms));
            }
        } else if (now - next > 4.0 * ticksPerFrame) {
            next = now;  // fell far behind: start afresh instead of racing
        }
    }
}

void Engine::render() {
    if (renderer_ == nullptr) {
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    RenderContext ctx(renderer_, contentScale_ * fitScale_);
    if (outputWidthPx_ != widthPx_ || outputHeightPx_ != heightPx_) {
        ctx.placeOnScreen(
            SDL_FPoint{fitOffset_.x, fitOffset_.y},
            Rect{fitOffset_.x, fitOffset_.y, widthPx_ * fitScale_, heightPx_ * fitScale_});
    }
    stage_->render(ctx, Affine{}, 1.0f);
}

bool Engine::screenshot(const std::filesystem::path& path) {
    if (renderer_ == nullptr) {
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, outputWidthPx_, outputHeightPx_, 32,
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

nlohmann::json Engine::dump() const {
    nlohmann::json out;
    out["frame"] = frame_;
    out["state"] = state_ ? state_->stateName() : "";
    out["playing"] = playing_;
    out["active"] = active_;
    out["stage"] = {{"width", stage_->stageWidth()}, {"height", stage_->stageHeight()}};
    out["output"] = {{"width", outputWidthPx_}, {"height", outputHeightPx_}};
    out["contentScale"] = contentScale_;
    out["assetScale"] = assetScale_;
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < stage_->numChildren(); ++i) {
        const auto& c = stage_->childAt(i);
        children.push_back({{"name", c->name}, {"visible", c->visible}});
    }
    out["children"] = children;
    out["missingAssets"] = assets_ ? assets_->missingNames() : std::vector<std::string>{};
    if (state_) {
        nlohmann::json s = nlohmann::json::object();
        state_->dump(s);
        out["stateData"] = s;
    }
    if (dumpExtra) {
        dumpExtra(out);
    }
    return out;
}

}  // namespace pf
