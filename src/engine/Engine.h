#pragma once

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "AssetRegistry.h"
#include "Clock.h"
#include "EngineConfig.h"
#include "LocalStore.h"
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
class Engine {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Opens video (or the offscreen driver), the renderer and audio. False, with a log
    /// line, when no renderer can be made.
    bool start();

    [[nodiscard]] const EngineConfig& config() const { return config_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    Stage& stage() { return *stage_; }
    AssetRegistry& assets() { return *assets_; }
    SoundManager& sound() { return *sound_; }
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }

    /// Device pixels per point of the picture, fixed at start-up (the layouts' scale).
    [[nodiscard]] float contentScale() const { return contentScale_; }
    /// The artwork set in use: 1, 2 or 4.
    [[nodiscard]] int assetScale() const { return assetScale_; }
    /// The picture's size in device pixels: the output's size at start-up, never changed.
    [[nodiscard]] int widthPx() const { return widthPx_; }
    [[nodiscard]] int heightPx() const { return heightPx_; }
    /// The renderer's output now, in device pixels. When it is not the picture's size, the
    /// picture is drawn letterboxed: scaled uniformly to fit, centred, black bars around.
    [[nodiscard]] int outputWidthPx() const { return outputWidthPx_; }
    [[nodiscard]] int outputHeightPx() const { return outputHeightPx_; }
    /// Where local stores live: --store-dir, or SDL's preference folder for the app.
    [[nodiscard]] std::filesystem::path storeDir() const {
        return config_.storeDir.empty() ? LocalStore::defaultDir() : config_.storeDir;
    }
    /// Loads assets/{scale}x and sounds from the asset root.
    AssetRegistry::LoadReport loadAssets();

    /// The artwork set for a content scale: the smallest of 1, 2, 4 that is not smaller,
    /// so pictures are only ever scaled down (4 above that).
    static int assetScaleFor(float contentScale);

    // States.
    void setState(std::shared_ptr<State> state);
    /// Destroys the current state now (at shut-down, while what it uses still exists).
    void clearState();
    [[nodiscard]] State* state() const { return state_.get(); }
    [[nodiscard]] bool playing() const { return playing_; }
    /// A change of the flag ends the touches that are down, so that input meant for one mode
    /// does not act in the other; `endTouches` false keeps them, for a touch that itself
    /// starts the new mode and goes on acting in it.
    void setPlaying(bool playing, bool endTouches = true);

    // Device.
    Signal<> activated;
    Signal<> deactivated;
    Signal<> backKey;
    /// The output's new size in device pixels. The stage keeps its size in points and the
    /// picture is letterboxed into the new output, so nothing need react.
    Signal<int, int> resized;
    /// The system says the app is about to end (mobile platforms).
    Signal<> exitNotice;
    /// A frame has been drawn and shown; the first one means the display is ready.
    Signal<> frameShown;
    [[nodiscard]] bool active() const { return active_; }
    void quit() { quitting_ = true; }
    [[nodiscard]] bool quitting() const { return quitting_; }
    void keepAwake(bool on);
    /// Desktop full screen (SDL_WINDOW_FULLSCREEN_DESKTOP) on or off; F11 and Alt+Enter
    /// toggle it.
    void setFullscreen(bool on);
    [[nodiscard]] bool fullscreen() const;
    /// Gives the window `w` × `h` (window coordinates, like --size) and fits the picture to
    /// the new output at once.
    void resizeWindow(int w, int h);

    // Input from outside (harness, script). Coordinates in stage points.
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp();
    void pressBack();
    void deactivate();
    void activate();

    // Automation.
    void setScript(std::vector<ScriptEvent> events) {
        script_.assign(events.begin(), events.end());
    }
    /// Writes every input event from here on to `path`.
    bool record(const std::filesystem::path& path);
    void screenshotAt(std::uint64_t frame, std::filesystem::path path) {
        shots_.emplace(frame, std::move(path));
    }
    void dumpAt(std::uint64_t frame, std::filesystem::path path) {
        dumps_.emplace(frame, std::move(path));
    }
    void stopAfter(std::uint64_t frames) { frameLimit_ = frames; }
    /// Off: step() runs the frames' logic but draws nothing (screenshots then show the last
    /// frame drawn). For measurements that only need the game to move on.
    void setDrawing(bool on) { drawing_ = on; }
    /// Adds observable game state to every dump.
    std::function<void(nlohmann::json&)> dumpExtra;

    /// One frame. False once the game should end.
    bool step();
    /// Steps until quit, paced at 60 frames a second on the real clock.
    void run();
    [[nodiscard]] std::uint64_t frame() const { return frame_; }

    [[nodiscard]] nlohmann::json dump() const;
    /// PNG of what the last frame drew: the whole output, bars and all, so an output that
    /// was never resized gives exactly the picture. False (logged) on failure.
    bool screenshot(const std::filesystem::path& path);
    /// Draws the display list now (step() does this itself).
    void render();

    static constexpr double kFrameMs = 1000.0 / 60.0;

  private:
    void pollEvents();
    void handleEvent(const SDL_Event& e);
    void playScript();
    void note(ScriptEvent::Kind kind, float x = 0.0f, float y = 0.0f);
    void applyPendingState();
    void fixedUpdate();
    void afterFrame();
    void computeScales(int wPx, int hPx);
    /// Reads the renderer's output size and places the picture in it; on a change, notes it
    /// and tells `resized`.
    void fitOutput();
    /// A position in window coordinates (a mouse event's) in device pixels of the output.
    [[nodiscard]] Point windowToOutput(float x, float y) const;
    /// A position in device pixels of the output in stage points, through the letterbox.
    [[nodiscard]] Point outputToStage(Point px) const;
    /// Whether a position in device pixels of the output lies on the picture, not a bar.
    [[nodiscard]] bool onPicture(Point px) const;

    EngineConfig config_;
    Clock clock_;
    Random random_;
    Timers timers_;
    Tweens tweens_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<AssetRegistry> assets_;
    std::unique_ptr<SoundManager> sound_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdlStarted_ = false;
    int widthPx_ = 0;
    int heightPx_ = 0;
    float contentScale_ = 1.0f;
    int assetScale_ = 1;
    int outputWidthPx_ = 0;
    int outputHeightPx_ = 0;
    /// The letterbox: output pixels per picture pixel, and where the picture's top-left
    /// sits in the output (whole pixels).
    float fitScale_ = 1.0f;
    Point fitOffset_;

    std::shared_ptr<State> state_;
    std::shared_ptr<State> pending_;
    bool pendingSet_ = false;
    bool playing_ = true;
    bool active_ = true;
    bool quitting_ = false;

    std::uint64_t frame_ = 0;
    double lastRealMs_ = -1.0;
    double accumulatorMs_ = 0.0;
    std::uint64_t frameLimit_ = 0;
    bool drawing_ = true;
    bool pointerDown_ = false;
    Point pointer_;
    /// Fingers that came down on a bar: none of their events reach the stage.
    std::set<SDL_FingerID> barFingers_;

    std::deque<ScriptEvent> script_;
    std::FILE* recordFile_ = nullptr;
    std::multimap<std::uint64_t, std::filesystem::path> shots_;
    std::multimap<std::uint64_t, std::filesystem::path> dumps_;
};

}  // namespace pf
