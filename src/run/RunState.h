#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "app/IGamePlayState.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/MovieClip.h"
#include "engine/ObjectPool.h"
#include "engine/Quad.h"
#include "engine/State.h"
#include "engine/TextField.h"
#include "run/RunTheme.h"
#include "run/UpgradeMultipliers.h"

namespace pf {

class Boob;
class Character;
class Cloud;
class Floor;
class MusicNoteTrail;
class PhysicsObject;

/// The screen of a flight and of every replay after it, shared by the three scenery
/// themes. The world is 320 points high, y downward, drawn scaled by SCALE_DIFF so that it
/// fills the screen above the banner; V = screen width / SCALE_DIFF is its visible width.
/// The hider dims or hides the run and is the touch surface of the flight.
class RunState : public State, public IGamePlayState {
  public:
    RunState(std::string stateName, RunTheme theme);
    ~RunState() override;

    static constexpr unsigned HERO_INIT_SPEED = 200;
    static constexpr double MAX_HERO_ROTATION = 0.6981317007977318;  ///< 40°
    static constexpr int METER_IN_PIXELS = 17;
    static constexpr int BOOB_SIZE = 23;
    static constexpr int CANCER_SIZE = 20;
    static constexpr float TOP_CLOUD2_PARALLAX = 0.85f;
    static constexpr float CLOUD_PARALLAX = 0.7f;
    static constexpr int ROCKET_LINE_VELOCITYX = 200;
    static constexpr int ROCKET_SPEED = 150;
    static constexpr std::uint32_t kHiderColor = 0x4C64A1;
    /// The game-over step while no game-over sequence runs.
    static constexpr unsigned kNoGameOver = 1000;

    void initialize() override;
    void update(double seconds) override;
    void destroy() override;
    void dump(nlohmann::json& out) const override;

    void boobDeadAnimCompleted(Boob& boob) override;
    void goBackToHome() override;
    void startNewGame() override;
    void hideGameState() override;
    void showMissionCompleted(int mission) override;
    void rescale() override;
    void pauseIfRunning() override;

    /// Playing flag on, pause button above the hider.
    void resumeGame();
    /// Relaunch after a revive: keeps the speed, the counters and the score.
    void launchHero();
    /// Shows the distance and returns it in metres.
    double updateDistanceTf();

    [[nodiscard]] float scaleDiff() const { return SCALE_DIFF; }
    [[nodiscard]] float visibleWidth() const { return _visibleWidth; }
    [[nodiscard]] int heroSpeed() const { return _heroSpeed; }
    [[nodiscard]] bool gameStarted() const { return _gameStarted; }
    [[nodiscard]] const UpgradeMultipliers& multipliers() const { return _multipliers; }

  protected:
    [[nodiscard]] const RunTheme& theme() const { return theme_; }

  private:
    // Set-up.
    void layout();
    void buildScoreBar();
    void buildStrips();
    void buildOverlays();
    void makeBoobPool();
    void makeWarmUpObjects();
    // Touches and flight.
    void onHiderTouch(const Touch& t);
    void launchFromFirstTouch();
    void fly();
    void runCycle();
    void recycleStrips();
    // The default scenery.
    void checkClouds();
    void placeFirstClouds();
    void releaseClouds();
    // Hooks of the later parts of a run, empty until those land.
    void removePassedBoobs() {}              // orbs that left the view, frame 10
    void removePassedHazards() {}            // cells, acid and rockets that left, frame 20
    void placeFormationIfDue() {}            // the next formation, frame 30
    void checkThemeScenery() {}              // island and stage scenery, frame 35
    void startNearRockets() {}               // rockets and their warnings, every frame
    void gameOverSteps() {}                  // the sequence after a hit
    void onBoobCollected(PhysicsObject&) {}  // scoring of an orb
    void onCancerHit(PhysicsObject&) {}      // the hit that ends the flight
    void creditGamesPlayedMission() {}       // mission 4 on each launch
    void showPausePopup(double metres);
    // Helpers.
    std::shared_ptr<Image> picture(const std::string& frame);
    void fade(DisplayObject& o, double to, double seconds, double delaySeconds,
              std::function<void()> done);
    void bringToTop(DisplayObject& o);
    [[nodiscard]] float cameraLeft() const { return camera.x(); }
    [[nodiscard]] const char* phase() const;

    RunTheme theme_;
    float SCALE_DIFF = 1.0f;
    float _visibleWidth = 480.0f;
    UpgradeMultipliers _multipliers;
    double _boobsGainMultiplier = 1.0;
    double _liftMultiplier1 = 1.0;
    double _liftMultiplier2 = 1.0;
    std::string _skin;

    double _thisGameScore = 0.0;
    double _sessionScore = 0.0;
    std::int32_t _heroSpeed = static_cast<std::int32_t>(HERO_INIT_SPEED);
    int _heroSpeedFramesNr = 0;
    int _frameCounter = 0;
    int _framesCountToAddMusicNote = 0;
    bool _gameStarted = false;
    std::uint32_t _gameOverStep = kNoGameOver;
    std::uint32_t _shakeCount = 0;
    bool _screenTouching = false;
    std::int32_t _nextFormationX = 0;
    std::int32_t _boobMinYPos = 0;
    std::int32_t _boobMaxYPos = 320;
    std::int32_t _cloudMinYPos = 0;
    std::int32_t _cloudMaxYPos = 320;
    double _targetHeroRotation = 0.0;
    /// Engine frame and finger of the last moving touch: an end in the same frame from
    /// another finger is part of one touch event and does not release.
    std::uint64_t _lastMoveFrame = 0;
    int _lastMoveFinger = -1;

    std::shared_ptr<Image> _bg;
    std::shared_ptr<Image> _barBg;
    std::shared_ptr<TextField> _boobsTf;
    std::shared_ptr<TextField> _distanceTf;
    std::shared_ptr<Character> _hero;
    std::deque<std::shared_ptr<SceneObject>> _topClouds;
    std::deque<std::shared_ptr<Floor>> _ceilings;
    std::deque<std::shared_ptr<Floor>> _floors;
    std::shared_ptr<Floor> _initContactFloor;
    std::shared_ptr<Boob> _initBoob;
    std::unique_ptr<ObjectPool<Boob>> _boobPool;
    std::vector<std::shared_ptr<Boob>> _boobs;
    std::unique_ptr<ObjectPool<Cloud>> _cloudPool;
    std::vector<std::shared_ptr<Cloud>> _clouds;
    std::unique_ptr<MusicNoteTrail> _notes;
    std::shared_ptr<Button> _pauseBtn;
    std::shared_ptr<Quad> _hider;
    std::shared_ptr<MovieClip> _tapToFly;
    std::shared_ptr<Container> _heart;
    std::shared_ptr<Quad> _whiteFlash;
    Signal<const Touch&>::Id _hiderListener = 0;
    bool _hiderListening = false;
    bool _leaving = false;
};

}  // namespace pf
