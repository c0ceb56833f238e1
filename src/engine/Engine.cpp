/*
 * Runs the game's frames and binds input, clock, states and the asset load to them. step() takes
 * SDL's events, then the script's, puts a pending state in place, runs the fixed updates that are
 * due, draws, presents, and last gives a running load its share of time. Requests from the device
 * and from a script end in the same methods, so both are recorded and signalled alike. start() has
 * to succeed before assets or sound are used, since it creates both helpers.
 */
#include "Engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>

#include "WebPlatform.h"

namespace pf {

// Members are built in the order the header declares them, which this list follows. The timers and
// tweens take the clock, and the router takes the stage and the platform, so each has to be
// declared after what it takes.
Engine::Engine(EngineConfig config)
    : _config(std::move(config)),
      _clock(_config.virtualClock ? Clock::Mode::Virtual : Clock::Mode::Real),
      _random(_config.seed),
      _timers(_clock),
      _tweens(_clock),
      _stage(std::make_shared<Stage>(_config.baseWidth, _config.baseHeight)),
      _platform(_config),
      _router(*_stage, _platform) {
#if defined(__GLIBC__)
    // Blocks of a screenful (a popup's picture while it slides, the software renderer's
    // stretch buffers) go to the system and back. Left to itself glibc raises this threshold
    // to the largest mapped block freed so far (the loading picture's page, at the load), and
    // from then on keeps such blocks in the heap, resident, after they are freed. Pinning it
    // pins the trim threshold too, which is set well above a frame's passing needs.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
#endif
    // What the router reports here enters the record under the current frame number, as note()
    // adds it.
    _router.setRecorder([this](ScriptEvent::Kind kind, float x, float y) { note(kind, x, y); });
    adoptPicture();
}

// The current state goes first, while the stage, sound and assets it may use still exist. A
// pending state is dropped without having been attached or initialized.
Engine::~Engine() {
    if (_state) {
        _state->destroy();
        _state->removeFromParent();
        _state.reset();
    }
    _pending.reset();
    _stage->removeChildren();
    // What holds textures and sounds goes before the renderer and SDL do.
    _sound.reset();
    // After the sound manager, which was given this registry when it was made.
    _assets.reset();
    // start() opens audio only once the platform has started, so the same condition guards closing
    // it.
    if (_platform.started()) {
        SoundManager::closeAudio();
    }
}

// A scale of 1.5 gives 2, exactly 2 still gives 2, 2.1 gives 4, and so does 5.
int Engine::assetScaleFor(float contentScale) {
    if (contentScale <= 1.0f) {
        return 1;
    }
    if (contentScale <= 2.0f) {
        return 2;
    }
    return 4;
}

// Called by the constructor and again by start(), where the artwork scale can still change because
// no registry exists yet. Once there is one, its scale stays fixed.
void Engine::adoptPicture() {
    const float scale = _platform.contentScale();
    if (_assets == nullptr) {
        _assetScale =
            _config.forcedAssetScale != 0 ? _config.forcedAssetScale : assetScaleFor(scale);
    }
    // Rounding up leaves no uncovered strip at the edge: 961 pixels at scale 2 are 480.5 points
    // and become 481. The small subtraction keeps a quotient that rounding left just above 480
    // from becoming 481.
    _stage->setSize(std::ceil(static_cast<float>(_platform.widthPx()) / scale - 1e-4f),
                    std::ceil(static_cast<float>(_platform.heightPx()) / scale - 1e-4f));
}

bool Engine::start() {
    if (!_platform.start()) {
        return false;
    }
    // The registry takes the artwork scale when it is made, so the scale is settled first.
    adoptPicture();
    _assets = std::make_unique<AssetRegistry>(renderer(), static_cast<float>(_assetScale));
    SoundManager::openAudio();
    _sound = std::make_unique<SoundManager>(*_assets, _clock);
    return true;
}

AssetRegistry::LoadReport Engine::loadAssets() {
    AssetRegistry::LoadReport report;
    startLoadingAssets([&report](const AssetRegistry::LoadReport& r) { report = r; });
    // On the virtual clock the call above has already finished the load and emptied _assetsLoaded,
    // so this returns at once.
    continueLoadingAssets(std::chrono::nanoseconds::max());
    return report;
}

void Engine::startLoadingAssets(std::function<void(const AssetRegistry::LoadReport&)> done) {
    if (!WebPlatform::assetsArrived()) {
        // The page is still fetching them: step() begins once they are in.
        _assetsAwaited = std::move(done);
        return;
    }
    if (_assetsLoaded) {
        // A load still going on is run to its end, and its callback called, before the new one
        // takes its place.
        continueLoadingAssets(std::chrono::nanoseconds::max());
    }
    AssetRegistry::LoadReport folders;
    const auto root = _config.assetRoot;
    std::vector<std::filesystem::path> files;
    // With an artwork scale of 2 this lists assets/2x and then sounds.
    for (const auto& dir :
         {root / "assets" / (std::to_string(_assetScale) + "x"), root / "sounds"}) {
        const auto inDir = AssetRegistry::filesOf(dir, folders);
        files.insert(files.end(), inDir.begin(), inDir.end());
    }
    // Failures in listing the folders are counted in a local report, so they are kept here and
    // added to the registry's figures when the load completes.
    _assetFolderFailures = folders.failures;
    _assets->startLoading(files);
    _assetsLoaded = std::move(done);
    if (_clock.mode() == Clock::Mode::Virtual) {
        continueLoadingAssets(std::chrono::nanoseconds::max());
    }
}

void Engine::continueLoadingAssets(std::chrono::nanoseconds budget) {
    if (!_assetsLoaded || !_assets->continueLoading(budget)) {
        return;
    }
    AssetRegistry::LoadReport report = _assets->loadReport();
    report.failures += _assetFolderFailures;
    // The member is emptied before the call, so loadingAssets() is already false inside the
    // callback and the callback may itself start another load.
    auto done = std::move(_assetsLoaded);
    _assetsLoaded = nullptr;
    done(report);
#if defined(__GLIBC__)
    // What the load freed (the loading picture's page, surfaces, descriptions) lies between
    // blocks that stay, where glibc keeps it resident for good: give its pages back.
    malloc_trim(0);
#endif
}

void Engine::setFullscreen(bool on) {
    if (_platform.setFullscreen(on)) {
        outputChanged();
    }
}

void Engine::resizeWindow(int w, int h) {
    if (_platform.resizeWindow(w, h)) {
        outputChanged();
    }
}

// The record takes window coordinates, the unit playScript() hands back to resizeWindow(), while
// listeners get device pixels.
void Engine::outputChanged() {
    const SDL_Point window = _platform.windowSize();
    note(ScriptEvent::Kind::Resize, static_cast<float>(window.x), static_cast<float>(window.y));
    resized.notify(_platform.outputWidthPx(), _platform.outputHeightPx());
}

// With a state running, the change waits for applyPendingState() in step(), so a state can ask for
// its successor from its own update() without being destroyed in the middle of it. A second call
// before then replaces the first.
void Engine::setState(std::shared_ptr<State> state) {
    _pending = std::move(state);
    _pendingSet = true;
    if (!_state) {
        applyPendingState();  // the first state starts at once
    }
}

void Engine::clearState() {
    _pending.reset();
    // The flag with an empty pointer means a change to no state; the pointer alone could not tell
    // that from no change at all.
    _pendingSet = true;
    applyPendingState();
}

void Engine::applyPendingState() {
    if (!_pendingSet) {
        return;
    }
    // Cleared before the work, so that a setState() made from the new state's initialize() stands
    // as a fresh change for the next step.
    _pendingSet = false;
    if (_state) {
        _state->destroy();
        _state->removeFromParent();
        _sound->stopTransient();
        _state.reset();  // the old state is gone before the new one begins
    }
    _state = std::move(_pending);
    if (_state) {
        // By the time initialize() runs, the state has its engine, its name, its viewport and its
        // place on the stage, ahead of the stage's other children.
        _state->attach(*this);
        _state->name = _state->stateName();
        _state->camera.setViewport(_stage->stageWidth());
        _stage->addChildAt(_state, 0);
        _state->initialize();
    }
}

void Engine::setPlaying(bool playing, bool endTouches) {
    // Setting the value the flag already has does nothing, so touches stay down even with
    // endTouches true.
    if (playing == _playing) {
        return;
    }
    _playing = playing;
    if (endTouches) {
        _router.cancelTouches();
    }
}

void Engine::pointerDown(float x, float y) {
    _router.pointerDown(x, y);
}

void Engine::pointerMove(float x, float y) {
    _router.pointerMove(x, y);
}

void Engine::pointerUp() {
    _router.pointerUp();
}

void Engine::pressBack() {
    note(ScriptEvent::Kind::Back);
    backKey.notify();
}

void Engine::pressKey(GameKey key, bool pressed) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Key;
    e.key = key;
    e.pressed = pressed;
    note(e);
    keyChanged.notify(key, pressed);
}

// A repeated notice is ignored, so the clock is suspended once for each time away. The signal goes
// last: listeners find active() false, touches ended and the clock stopped.
void Engine::deactivate() {
    if (!_active) {
        return;
    }
    note(ScriptEvent::Kind::Deactivate);
    _active = false;
    _router.cancelTouches();
    _clock.suspend();
    deactivated.notify();
}

void Engine::activate() {
    if (_active) {
        return;
    }
    note(ScriptEvent::Kind::Activate);
    _active = true;
    _clock.resume();
    _lastRealMs = -1.0;  // no catching up on the time spent away
    activated.notify();
}

void Engine::act(InputRouter::Request request) {
    switch (request) {
        case InputRouter::Request::None:
            break;
        case InputRouter::Request::Quit:
            _quitting = true;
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
            if (_platform.fitOutput()) {
                outputChanged();
            }
            break;
        case InputRouter::Request::ToggleFullscreen:
            setFullscreen(!fullscreen());
            break;
        case InputRouter::Request::Key:
            // The request says only that a key changed. Which one is read back from the router, so
            // it has to be acted on before the next event is routed.
            pressKey(_router.lastKey(), _router.lastKeyPressed());
            break;
    }
}

void Engine::pollEvents() {
    SDL_Event e;
    while (_platform.pollEvent(e)) {
        act(_router.route(e));
    }
}

void Engine::playScript() {
    // Asks until nothing more is due, so several events can fall in one frame, such as a press and
    // its release.
    while (const auto e = _automation.nextDue(_frame)) {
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
            case ScriptEvent::Kind::Key:
                pressKey(e->key, e->pressed);
                break;
        }
    }
}

void Engine::fixedUpdate() {
    constexpr double seconds = 1.0 / 60.0;
    if (_playing && _state) {
        // The world moves first: the state's own work of the frame sees where it stands now.
        _state->stepPhysics();
        _state->update(seconds);
    }
    _timers.update();
    _tweens.update();
    _stage->advanceTime(seconds);
    // Runs whether or not the game is playing, after the timers and tweens, so what they did in
    // this update is already in place. The state is tested again because a callback above may have
    // called clearState().
    if (_state) {
        _state->endOfFrame();
    }
}

void Engine::afterFrame() {
    _sound->update();
    if (_state) {
        _state->placeViews();
    }
}

bool Engine::step() {
    ++_frame;
    pollEvents();
    playScript();
    // After input and before the updates: a state asked for by this frame's input is already the
    // one updated and drawn in it.
    applyPendingState();

    int updates = 0;
    if (_active) {
        if (_clock.mode() == Clock::Mode::Virtual) {
            _clock.advance(kFrameMs);
            updates = 1;
        } else {
            const double now = _clock.now();
            if (_lastRealMs < 0.0) {
                // The first step, and the first after activate(), counts as one frame's time,
                // since there is no earlier reading to measure from.
                _lastRealMs = now - kFrameMs;
            }
            _accumulatorMs += now - _lastRealMs;
            _lastRealMs = now;
            // A long stall is not made up: at most four updates in one frame.
            _accumulatorMs = std::min(_accumulatorMs, 4.0 * kFrameMs);
            // Starting from zero, a step that comes after 40 ms runs two updates and carries about
            // 6.7 ms over; a stall of 500 ms is cut to about 66.7 ms and runs four. The small
            // tolerance keeps a rounding error from putting off an update that is due.
            while (_accumulatorMs >= kFrameMs - 1e-6) {
                _accumulatorMs -= kFrameMs;
                ++updates;
            }
        }
    }
    for (int i = 0; i < updates; ++i) {
        fixedUpdate();
    }
    // Once a step, whether no update was due or four. Before start() there is no sound manager,
    // and this is skipped.
    if (_sound) {
        afterFrame();
    }
    if (_drawing) {
        render();
    }

    // After the updates and the drawing, so that with drawing on, a screenshot and a dump asked
    // for at the same frame show the same moment.
    _automation.capture(
        _frame, [this](const std::filesystem::path& path) { return screenshot(path); },
        [this] { return dump(); });
    _platform.present();
    if (_assetsAwaited && WebPlatform::assetsArrived()) {
        auto done = std::move(_assetsAwaited);
        _assetsAwaited = nullptr;
        // On the real clock, a load begun here gets its first share of time just below, in this
        // same step.
        startLoadingAssets(std::move(done));
    }
    if (_assetsLoaded) {
        // The rest of the frame's time; the picture on screen is what a load shows.
        continueLoadingAssets(std::chrono::milliseconds(10));
    }
    frameShown.notify();
    // The limit is checked last, so the final frame is still drawn, captured and shown. A quit
    // asked for earlier in the step lets the frame finish in the same way.
    if (_automation.limitReached(_frame)) {
        _quitting = true;
    }
    return !_quitting;
}

void Engine::run() {
    const bool pace = _clock.mode() == Clock::Mode::Real;
    double next = static_cast<double>(SDL_GetPerformanceCounter());
    const double ticksPerFrame = static_cast<double>(SDL_GetPerformanceFrequency()) / 60.0;
    while (step()) {
        // Virtual time moves one frame per step whatever the real time, so these frames run as
        // fast as they can.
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
                // SDL_Delay takes whole milliseconds, so 9.7 becomes 9 and the frame starts
                // slightly early. The error does not add up, because `next` moves on by a fixed
                // amount and not from the moment of waking.
                SDL_Delay(static_cast<Uint32>(ms));
            }
        } else if (now - next > 4.0 * ticksPerFrame) {
            next = now;  // fell far behind: start afresh instead of racing
        }
    }
}

nlohmann::json Engine::dump() const {
    nlohmann::json out;
    out["frame"] = _frame;
    out["state"] = _state ? _state->stateName() : "";
    out["playing"] = _playing;
    out["active"] = _active;
    out["stage"] = {{"width", _stage->stageWidth()}, {"height", _stage->stageHeight()}};
    out["output"] = {{"width", _platform.outputWidthPx()}, {"height", _platform.outputHeightPx()}};
    out["contentScale"] = _platform.contentScale();
    out["assetScale"] = _assetScale;
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < _stage->numChildren(); ++i) {
        const auto& c = _stage->childAt(i);
        children.push_back({{"name", c->name}, {"visible", c->visible}});
    }
    out["children"] = children;
    // Before start() there is no registry, and the list is empty.
    out["missingAssets"] = _assets ? _assets->missingNames() : std::vector<std::string>{};
    if (_state) {
        nlohmann::json s = nlohmann::json::object();
        _state->dump(s);
        out["stateData"] = s;
    }
    // Last, and given the whole document, so it can add to or replace the keys set above.
    if (dumpExtra) {
        dumpExtra(out);
    }
    return out;
}

}  // namespace pf
