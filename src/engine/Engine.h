#pragma once

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "AssetRegistry.h"
#include "Automation.h"
#include "Clock.h"
#include "EngineConfig.h"
#include "InputRouter.h"
#include "LocalStore.h"
#include "Platform.h"
#include "Random.h"
#include "ScriptEvent.h"
#include "Signal.h"
#include "SoundManager.h"
#include "Stage.h"
#include "State.h"
#include "Timers.h"
#include "Tweens.h"

namespace pf {

/// The game loop and every facility the game runs on.
///
/// step() is one frame: input, one fixed update of 1/60 s per frame due (exactly one on the
/// virtual clock), timers, tweens, sounds and animations, end-of-frame removal, drawing.
/// The playing flag stops the current state's update and physics only. The platform calls
/// step() (a plain loop on the desktop via run()); nothing inside it blocks.
///
/// The engine holds the states, the playing flag and the device's notices, and owns its
/// helpers: the Platform (SDL, window, renderer, the letterboxed picture), the InputRouter
/// (SDL's events to touches and requests the engine acts on) and the Automation (script,
/// recorder, screenshots and dumps by frame, the frame limit).
class Engine {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Opens video (or the offscreen driver), the renderer and audio. False, with a log
    /// line, when no renderer can be made.
    bool start();

    [[nodiscard]] const EngineConfig& config() const { return _config; }
    Clock& clock() { return _clock; }
    Random& random() { return _random; }
    Timers& timers() { return _timers; }
    Tweens& tweens() { return _tweens; }
    Stage& stage() { return *_stage; }
    AssetRegistry& assets() { return *_assets; }
    SoundManager& sound() { return *_sound; }
    [[nodiscard]] SDL_Renderer* renderer() const { return _platform.renderer(); }

    /// Device pixels per point of the picture, fixed at start-up (the layouts' scale).
    [[nodiscard]] float contentScale() const { return _platform.contentScale(); }
    /// What the renderer's store of turned pictures holds, in bytes: bounded, but it fills
    /// over a long run, so checks of the heap over time take it out.
    [[nodiscard]] std::size_t keptPictureBytes() const { return _platform.keptPictureBytes(); }
    /// The artwork set in use: 1, 2 or 4.
    [[nodiscard]] int assetScale() const { return _assetScale; }
    /// The picture's size in device pixels: the output's size at start-up, never changed.
    [[nodiscard]] int widthPx() const { return _platform.widthPx(); }
    [[nodiscard]] int heightPx() const { return _platform.heightPx(); }
    /// The renderer's output now, in device pixels. When it is not the picture's size, the
    /// picture is drawn letterboxed: scaled uniformly to fit, centred, black bars around.
    [[nodiscard]] int outputWidthPx() const { return _platform.outputWidthPx(); }
    [[nodiscard]] int outputHeightPx() const { return _platform.outputHeightPx(); }
    /// Where local stores live: --store-dir, or SDL's preference folder for the app.
    [[nodiscard]] std::filesystem::path storeDir() const {
        return _config.storeDir.empty() ? LocalStore::defaultDir() : _config.storeDir;
    }
    /// Loads assets/{scale}x and sounds from the asset root, all within the call.
    AssetRegistry::LoadReport loadAssets();
    /// Starts the same load and returns. On the real clock step() carries it on after each
    /// frame is shown, for part of a frame's time (the picture on screen stays live), and
    /// calls `done` with the figures in the frame that completes it. On the virtual clock the
    /// load completes within this call, as loadAssets() does: what a scripted session sees
    /// never hangs on how fast the decoding threads run.
    void startLoadingAssets(std::function<void(const AssetRegistry::LoadReport&)> done);
    /// In a browser the load may first wait, frame by frame, for the page to fetch the files.
    [[nodiscard]] bool loadingAssets() const {
        return static_cast<bool>(_assetsLoaded) || static_cast<bool>(_assetsAwaited);
    }

    /// The artwork set for a content scale: the smallest of 1, 2, 4 that is not smaller,
    /// so pictures are only ever scaled down (4 above that).
    static int assetScaleFor(float contentScale);

    // States.
    void setState(std::shared_ptr<State> state);
    /// Destroys the current state now (at shut-down, while what it uses still exists).
    void clearState();
    [[nodiscard]] State* state() const { return _state.get(); }
    [[nodiscard]] bool playing() const { return _playing; }
    /// A change of the flag ends the touches that are down, so that input meant for one mode
    /// does not act in the other; `endTouches` false keeps them, for a touch that itself
    /// starts the new mode and goes on acting in it.
    void setPlaying(bool playing, bool endTouches = true);

    // Device.
    Signal<> activated;
    Signal<> deactivated;
    Signal<> backKey;
    /// A game key went down (true) or up (false); see GameKey.
    Signal<GameKey, bool> keyChanged;
    /// The output's new size in device pixels. The stage keeps its size in points and the
    /// picture is letterboxed into the new output, so nothing need react.
    Signal<int, int> resized;
    /// The system says the app is about to end (mobile platforms).
    Signal<> exitNotice;
    /// A frame has been drawn and shown; the first one means the display is ready.
    Signal<> frameShown;
    [[nodiscard]] bool active() const { return _active; }
    void quit() { _quitting = true; }
    [[nodiscard]] bool quitting() const { return _quitting; }
    void keepAwake(bool on) { Platform::keepAwake(on); }
    /// Desktop full screen (SDL_WINDOW_FULLSCREEN_DESKTOP) on or off; F11 and Alt+Enter
    /// toggle it.
    void setFullscreen(bool on);
    [[nodiscard]] bool fullscreen() const { return _platform.fullscreen(); }
    /// Gives the window `w` × `h` (window coordinates, like --size) and fits the picture to
    /// the new output at once.
    void resizeWindow(int w, int h);

    // Input from outside (harness, script). Coordinates in stage points.
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp();
    void pressBack();
    /// A game key as the keyboard would give it: recorded, then keyChanged.
    void pressKey(GameKey key, bool pressed);
    void deactivate();
    void activate();

    // Automation.
    void setScript(std::vector<ScriptEvent> events) { _automation.setScript(events); }
    /// Writes every input event from here on to `path`.
    bool record(const std::filesystem::path& path) { return _automation.record(path); }
    void screenshotAt(std::uint64_t frame, std::filesystem::path path) {
        _automation.screenshotAt(frame, std::move(path));
    }
    void dumpAt(std::uint64_t frame, std::filesystem::path path) {
        _automation.dumpAt(frame, std::move(path));
    }
    void stopAfter(std::uint64_t frames) { _automation.stopAfter(frames); }
    /// Where the game reports its moments (Automation::reached) and --exit-at is set.
    Automation& automation() { return _automation; }
    /// Off: step() runs the frames' logic but draws nothing (screenshots then show the last
    /// frame drawn). For measurements that only need the game to move on.
    void setDrawing(bool on) { _drawing = on; }
    /// Adds observable game state to every dump.
    std::function<void(nlohmann::json&)> dumpExtra;

    /// One frame. False once the game should end.
    bool step();
    /// Steps until quit, paced at 60 frames a second on the real clock.
    void run();
    [[nodiscard]] std::uint64_t frame() const { return _frame; }

    [[nodiscard]] nlohmann::json dump() const;
    /// PNG of what the last frame drew: the whole output, bars and all, so an output that
    /// was never resized gives exactly the picture. False (logged) on failure.
    bool screenshot(const std::filesystem::path& path) { return _platform.screenshot(path); }
    /// Draws the display list now (step() does this itself).
    void render() { _platform.render(*_stage); }

    static constexpr double kFrameMs = 1000.0 / 60.0;

  private:
    void pollEvents();
    /// Does what an SDL event asked for beyond touches.
    void act(InputRouter::Request request);
    void playScript();
    void note(const ScriptEvent& e) { _automation.note(_frame, e); }
    void note(ScriptEvent::Kind kind, float x = 0.0f, float y = 0.0f) {
        _automation.note(_frame, kind, x, y);
    }
    void applyPendingState();
    void fixedUpdate();
    void afterFrame();
    /// One frame's share of a load begun by startLoadingAssets().
    void continueLoadingAssets(std::chrono::nanoseconds budget);
    /// Takes the artwork set (while no assets are loaded) and the stage's size in points from
    /// the platform's picture.
    void adoptPicture();
    /// Notes a new output size (the window's size, for the record) and tells `resized`.
    void outputChanged();

    EngineConfig _config;
    Clock _clock;
    Random _random;
    Timers _timers;
    Tweens _tweens;
    std::shared_ptr<Stage> _stage;
    Platform _platform;
    InputRouter _router;
    Automation _automation;
    std::unique_ptr<AssetRegistry> _assets;
    std::unique_ptr<SoundManager> _sound;
    int _assetScale = 1;
    std::function<void(const AssetRegistry::LoadReport&)> _assetsLoaded;  ///< a load going on
    /// A load asked for before the page had fetched the files (browser only).
    std::function<void(const AssetRegistry::LoadReport&)> _assetsAwaited;
    int _assetFolderFailures = 0;

    std::shared_ptr<State> _state;
    std::shared_ptr<State> _pending;
    bool _pendingSet = false;
    bool _playing = true;
    bool _active = true;
    bool _quitting = false;

    std::uint64_t _frame = 0;
    double _lastRealMs = -1.0;
    double _accumulatorMs = 0.0;
    bool _drawing = true;
};

}  // namespace pf
