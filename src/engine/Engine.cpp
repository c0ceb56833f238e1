#include "Engine.h"

#include <algorithm>
#include <cmath>

namespace pf {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(config_.virtualClock ? Clock::Mode::Virtual : Clock::Mode::Real),
      random_(config_.seed),
      timers_(clock_),
      tweens_(clock_),
      stage_(std::make_shared<Stage>(config_.baseWidth, config_.baseHeight)),
      platform_(config_),
      router_(*stage_, platform_) {
    router_.setRecorder([this](ScriptEvent::Kind kind, float x, float y) { note(kind, x, y); });
    adoptPicture();
}

Engine::~Engine() {
    if (state_) {
        state_->destroy();
        state_->removeFromParent();
        state_.reset();
    }
    pending_.reset();
    stage_->removeChildren();
    // What holds textures and sounds goes before the renderer and SDL do.
    sound_.reset();
    assets_.reset();
    if (platform_.started()) {
        SoundManager::closeAudio();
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

void Engine::adoptPicture() {
    const float scale = platform_.contentScale();
    if (assets_ == nullptr) {
        assetScale_ =
            config_.forcedAssetScale != 0 ? config_.forcedAssetScale : assetScaleFor(scale);
    }
    stage_->setSize(std::ceil(static_cast<float>(platform_.widthPx()) / scale - 1e-4f),
                    std::ceil(static_cast<float>(platform_.heightPx()) / scale - 1e-4f));
}

bool Engine::start() {
    if (!platform_.start()) {
        return false;
    }
    adoptPicture();
    assets_ = std::make_unique<AssetRegistry>(renderer(), static_cast<float>(assetScale_));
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

void Engine::setFullscreen(bool on) {
    if (platform_.setFullscreen(on)) {
        outputChanged();
    }
}

void Engine::resizeWindow(int w, int h) {
    if (platform_.resizeWindow(w, h)) {
        outputChanged();
    }
}

void Engine::outputChanged() {
    const SDL_Point window = platform_.windowSize();
    note(ScriptEvent::Kind::Resize, static_cast<float>(window.x), static_cast<float>(window.y));
    resized.notify(platform_.outputWidthPx(), platform_.outputHeightPx());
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
        router_.cancelTouches();
    }
}

void Engine::pointerDown(float x, float y) {
    router_.pointerDown(x, y);
}

void Engine::pointerMove(float x, float y) {
    router_.pointerMove(x, y);
}

void Engine::pointerUp() {
    router_.pointerUp();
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
    router_.cancelTouches();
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

void Engine::act(InputRouter::Request request) {
    switch (request) {
        case InputRouter::Request::None:
            break;
        case InputRouter::Request::Quit:
            quitting_ = true;
            break;
        case InputRouter::Request::Deactivate:
            deactivate();
            break;
        case InputRouter::Request::Activate:
            activate();
            break;
        case InputRouter::Request::Back:
            pressBack();
            break;
        case InputRouter::Request::ExitNotice:
            exitNotice.notify();
            break;
        case InputRouter::Request::FitOutput:
            if (platform_.fitOutput()) {
                outputChanged();
            }
            break;
        case InputRouter::Request::ToggleFullscreen:
            setFullscreen(!fullscreen());
            break;
    }
}

void Engine::pollEvents() {
    SDL_Event e;
    while (platform_.pollEvent(e)) {
        act(router_.route(e));
    }
}

void Engine::playScript() {
    while (const auto e = automation_.nextDue(frame_)) {
        switch (e->kind) {
            case ScriptEvent::Kind::Down:
                pointerDown(e->x, e->y);
                break;
            case ScriptEvent::Kind::Move:
                pointerMove(e->x, e->y);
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
                resizeWindow(static_cast<int>(e->x), static_cast<int>(e->y));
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

    automation_.capture(
        frame_, [this](const std::filesystem::path& path) { return screenshot(path); },
        [this] { return dump(); });
    platform_.present();
    frameShown.notify();
    if (automation_.limitReached(frame_)) {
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

nlohmann::json Engine::dump() const {
    nlohmann::json out;
    out["frame"] = frame_;
    out["state"] = state_ ? state_->stateName() : "";
    out["playing"] = playing_;
    out["active"] = active_;
    out["stage"] = {{"width", stage_->stageWidth()}, {"height", stage_->stageHeight()}};
    out["output"] = {{"width", platform_.outputWidthPx()}, {"height", platform_.outputHeightPx()}};
    out["contentScale"] = platform_.contentScale();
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
