#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/MovieClip.h"
#include "engine/Quad.h"
#include "engine/State.h"
#include "progress/Mission.h"
#include "run/FormationPlan.h"
#include "run/HitSequence.h"
#include "run/IGamePlayState.h"
#include "run/RocketRecord.h"
#include "run/RunHost.h"
#include "run/RunScore.h"
#include "run/RunTheme.h"
#include "run/ScoreBar.h"
#include "run/UpgradeMultipliers.h"

namespace pf {

class EndGameFight;
class MissionBanner;

class Boob;
class Character;
class RunScenery;
class Floor;
class MusicNoteTrail;
class PhysicsObject;
class PlacedFormations;
class RunStrips;
class RunTimers;

/// The screen of a flight and of every replay after it, shared by the three scenery
/// themes. The world is 320 points high, y downward, drawn scaled by SCALE_DIFF so that it
/// fills the screen above the banner; V = screen width / SCALE_DIFF is its visible width.
/// The hider dims or hides the run and is the touch surface of the flight.
class RunState : public State, public IGamePlayState, private HitSequence::Run {
  public:
    /// `host` outlives the state.
    RunState(std::string stateName, RunTheme theme, RunHost& host);
    ~RunState() override;

    static constexpr unsigned HERO_INIT_SPEED = 200;
    static constexpr double MAX_HERO_ROTATION = 0.6981317007977318;  ///< 40°
    static constexpr std::uint32_t kHiderColor = 0x4C64A1;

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
    void keyHold(bool down) override;
    void enterPressed() override;

    [[nodiscard]] float visibleWidth() const override { return _visibleWidth; }
    [[nodiscard]] int heroSpeed() const { return _heroSpeed; }
    [[nodiscard]] bool gameStarted() const { return _gameStarted; }
    /// Orbs this game has collected so far, as its panels show them (0 again at a replay).
    [[nodiscard]] double thisGameOrbs() const { return _score.thisGame(); }

    /// Places the objects of a built formation and moves the next formation's x on: orbs from
    /// the orb pool with a fresh picture and their bobbing, cells with the plan's animation,
    /// acid with the theme's.
    void placeFormation(const FormationPlan& plan);
    /// Puts a salvo of one to three rockets on free lanes beyond the right edge `R`.
    void addRocketFormation(double R);
    /// While held, no formation comes at frame 30 of the cycle: for long scripted flights (soak
    /// tests, benchmarks) that are about the flight itself. A new run keeps the setting.
    void holdFormations(bool hold);
    /// Sets the flight's speed in points per second, as if the run had lasted long enough to
    /// reach it: for tests and benchmarks of late flights, which would take minutes.
    void setHeroSpeed(std::int32_t speed);
    /// The camera's right edge in run units.
    [[nodiscard]] double rightEdge() const { return cameraLeft() + _visibleWidth; }
    [[nodiscard]] std::int32_t nextFormationX() const;
    [[nodiscard]] const std::vector<RocketRecord>& rockets() const;
    /// Objects the formations' pools have made so far (see PlacedFormations).
    [[nodiscard]] std::size_t pooledObjects() const;

  protected:
    [[nodiscard]] const RunTheme& theme() const { return _theme; }
    /// The scenery the theme generates, made once at set-up, before the strips (so that what
    /// it lays on layer 0 lies behind the floor), which have `stripPieces` pieces in each row.
    /// The default sky has its clouds.
    virtual std::unique_ptr<RunScenery> makeScenery(std::size_t stripPieces);

  private:
    /// Playing flag on, pause button above the hider.
    void resumeGame();
    /// Relaunch after a revive: keeps the speed, the counters and the score.
    void launchHero();
    /// Shows the distance and returns it in metres.
    double updateDistanceTf();
    // Set-up.
    void layout();
    void buildOverlays();
    void makeWarmUpObjects();
    // Touches and flight.
    void onHiderTouch(const Touch& t);
    /// The lift's sound, started or brought back to full volume.
    void startFlySound();
    void launchFromFirstTouch();
    void fly();
    /// Whether a rocket or a shown warning line lies under the score bar (the top lane), or a
    /// quarter of the hero or more.
    [[nodiscard]] bool somethingUnderTheScoreBar() const;
    void runCycle();
    /// The theme's scenery work in the 40-frame cycle, at frames 35 and 40.
    void sceneryFrame(int frame);
    /// Every credit of a run goes through here, so that a reward shows in the balance text
    /// at once.
    void creditMission(Mission mission, double amount);
    void refreshBoobsText();
    /// The orbs of this run not yet counted go to today's count: at the hit, and on the way
    /// home from the pause.
    void handOverOrbs();
    // Contacts, the hit and the heart.
    void onBoobCollected(PhysicsObject& orb);
    void onCancerHit(PhysicsObject& hazard);
    // The run's part in the hit sequence.
    void shakeTo(float dx, float dy) override;
    void heroDown(std::function<void()> dimmed) override;
    void riseAgain() override;
    void leaveForTheFight() override;
    void clearHazards(double fadeSeconds);
    /// Puts the end-of-run fight panel on top and fades it in.
    void showEndGameFight();
    void showPausePopup(double metres);
    // Helpers.
    std::shared_ptr<Image> picture(const std::string& frame);
    void fade(DisplayObject& o, double to, double seconds, double delaySeconds,
              std::function<void()> done);
    void bringToTop(DisplayObject& o) override;
    [[nodiscard]] float cameraLeft() const { return camera.x(); }
    [[nodiscard]] const char* phase() const;

    RunTheme _theme;
    RunHost& _host;
    float SCALE_DIFF = 1.0f;
    float _visibleWidth = 480.0f;
    UpgradeMultipliers _multipliers;
    std::string _skin;

    RunScore _score;
    ScoreBar _scoreBar;
    std::shared_ptr<EndGameFight> _endGameFight;  ///< made with the run, lives as long
    std::shared_ptr<MissionBanner> _missionBanner;
    std::int32_t _heroSpeed = static_cast<std::int32_t>(HERO_INIT_SPEED);
    int _heroSpeedFramesNr = 0;
    int _frameCounter = 0;
    int _framesCountToAddMusicNote = 0;
    bool _gameStarted = false;
    bool _screenTouching = false;
    /// A key holds like a finger; the hero lifts while either holds.
    bool _keyHolding = false;
    double _targetHeroRotation = 0.0;
    /// The vertical velocity the flight last gave the hero, points per second.
    float _flightVy = 0.0f;
    /// Engine frame and finger of the last moving touch: an end in the same frame from
    /// another finger is part of one touch event and does not release.
    std::uint64_t _lastMoveFrame = 0;
    int _lastMoveFinger = -1;

    std::shared_ptr<Image> _bg;  ///< the still backdrop, null when the theme has none
    std::shared_ptr<Character> _hero;
    std::shared_ptr<Floor> _initContactFloor;
    std::shared_ptr<Boob> _initBoob;
    /// The timers and tweens of the run's sequences, cancelled when it ends.
    std::unique_ptr<RunTimers> _sequence;
    std::unique_ptr<RunScenery> _scenery;
    std::unique_ptr<RunStrips> _strips;
    std::unique_ptr<PlacedFormations> _formations;
    std::unique_ptr<HitSequence> _hit;
    std::unique_ptr<MusicNoteTrail> _notes;
    std::shared_ptr<Button> _pauseBtn;
    std::shared_ptr<Quad> _hider;
    std::shared_ptr<MovieClip> _tapToFly;
    Signal<const Touch&>::Id _hiderListener = 0;
    bool _hiderListening = false;
    /// Set once the state's first run has begun: every later run is a replay.
    bool _replaying = false;
    bool _leaving = false;
    bool _destroyed = false;
};

}  // namespace pf
