#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/MovieClip.h"
#include "engine/Quad.h"
#include "engine/TextField.h"
#include "engine/Timers.h"
#include "engine/Tweens.h"
#include "run/FightActions.h"
#include "run/FightFighter.h"
#include "run/FightGround.h"
#include "run/FightRules.h"
#include "run/RunHost.h"

namespace pf {

class Engine;

/// The tapping fight that ends a run: a cancer cell on the ground between Brelm (hammer) and
/// Gorsk (projectile). Every tap on the cell is a hit and sends the cell to a new place; the
/// first hit starts a ten-second countdown, and the first tap after it has run out is the
/// finishing blow, struck by both. Then the hits go to the fight leaderboard, the record is
/// saved and, 1200 ms later, the game-over popup offers home or replay.
///
/// The run state builds one panel, adds it (transparent) over its scenery, calls reset() and
/// start() for each fight and destroy() when it goes itself. The panel lives in run units:
/// its parent is the run, already scaled to the screen height above the banner. `run` and
/// `engine` must outlive the panel; it must be owned by a std::shared_ptr (it is a display
/// object). Only the invisible hit area over the cell takes touches; every other touch goes
/// through to what lies below.
class EndGameFight : public Container {
  public:
    EndGameFight(Engine& engine, RunHost& host, FightActions actions);
    ~EndGameFight() override;

    /// Prepares a fight: the layout for the current screen and banner, the countdown at
    /// "00:10" in `timeTfColor` (0xRRGGBB), no hits, everyone at their start, the spectator
    /// for the selected skin. `score` (orbs) and `distance` (metres) are the run's, shown on
    /// the game-over popup; a non-finite one is logged and taken as 0. Cancels whatever the
    /// previous fight still had waiting. Taps do nothing until start().
    void reset(double score, double distance, std::uint32_t timeTfColor = DEFAULT_TIME_COLOR);
    /// Fades the speech bubbles in and opens the cell for taps.
    void start();
    /// Stops every animation, timer and tap handler of the panel and empties it; called when
    /// the run state is destroyed. reset() and start() do nothing afterwards.
    void destroy();

    /// Hits so far (the finishing blow included).
    [[nodiscard]] int hits() const { return _rules.hits(); }
    /// 0 waiting for the first hit, 1 countdown running, 2 time is up.
    [[nodiscard]] int phase() const { return static_cast<int>(_rules.phase()); }
    /// True from the finishing blow until the next reset().
    [[nodiscard]] bool ended() const { return _rules.ended(); }

    /// Adds to `out`: "state" ("notStarted", "waiting", "countdown", "timeUp", "ended",
    /// "destroyed"), "phase", "hits", "hitCountText", "timerText", "timerColor", "ticks",
    /// "lastPersonHit", "layout" {scale, W, H, k, frameX, frameY, B}, "cell" {x, y, alpha},
    /// "hitArea" {x, y, touchable}, "brelm" and "gorsk" {x, y, scaleX, facing ("right" or
    /// "left"), acting}, "explosions" (two {x, y, visible, playing}), "spectator" {visible,
    /// skin, x, y, bobbing}, "bubbles" (two {x, y, alpha}), "ground" {x, y, w, h, tiles},
    /// "depthOrder" (names of the children, back to front).
    void dump(nlohmann::json& out) const;

    static constexpr std::uint32_t DEFAULT_TIME_COLOR = 0x061122;
    /// Timer text colour of the stage scenery theme.
    static constexpr std::uint32_t STAGE_TIME_COLOR = 0xEEEEEE;
    /// The countdown: this many ticks of TICK_MS each, started by the first hit.
    static constexpr int FIGHT_TICKS = FightRules::FIGHT_TICKS;
    static constexpr double TICK_MS = 1000.0;
    /// Horizontal distance of each fighter's anchor from the cell's when he strikes (run
    /// units, times his horizontal scale) and how far above the cell's anchor he stands.
    static constexpr float BRELM_REACH = 46.0f;
    static constexpr float GORSK_REACH = 67.0f;
    static constexpr float STRIKE_LIFT = 3.0f;
    /// Closer than this to the other fighter, a fighter strikes from the cell's other side.
    static constexpr float MIN_FIGHTER_GAP = 35.0f;
    /// A fighter's anchor stays this far inside the screen's edges, so that all of him shows
    /// (his widest picture reaches about this far from it, hammer or throwing arm included).
    static constexpr float EDGE_ROOM = 40.0f;
    /// The hammer is heard when it lands, this long after the swing starts.
    static constexpr double HAMMER_SOUND_DELAY_MS = 200.0;
    static constexpr double GAME_OVER_POPUP_DELAY_MS = 1200.0;
    static constexpr double INTERSTITIAL_DELAY_MS = 1100.0;
    /// From the replay press (the run's cover starts fading in) to the new run.
    static constexpr double REPLAY_DELAY_MS = 400.0;
    /// Finished fights per full-screen advertisement.
    static constexpr unsigned FIGHTS_PER_INTERSTITIAL = 2;

    /// A tap on the cell without a finger (the Enter key): counts only where a finger's
    /// would, while the cell can be hit.
    void tapCell() { onTap(); }
    /// The spectator bobs this many run units up and back, each way over SPECTATOR_BOB_S.
    static constexpr float SPECTATOR_BOB = 7.0f;
    static constexpr double SPECTATOR_BOB_S = 1.2;

  private:
    void build();
    void layout();
    void placeSpectator();
    void onTap();
    void onTick();
    /// The choreography of each kind of hit, by `striker` (the leader of the finishing blow).
    void firstHit(FightRules::Fighter striker);
    void strike(FightRules::Fighter striker);
    void finishingBlow(FightRules::Fighter leader);
    /// Places Brelm or Gorsk for a strike at the cell as it stands now: facing it, from the
    /// side strikeSide chooses, kept on the screen.
    void positionBrelm();
    void positionGorsk();
    /// The side of the cell (+1 right, -1 left) that a fighter `reach` from it strikes
    /// from: `side`, his own, unless it brings him within MIN_FIGHTER_GAP of the other
    /// fighter at `otherX`, or past EDGE_ROOM where the other side does not.
    [[nodiscard]] float strikeSide(float side, float reach, float otherX) const;
    /// `x` moved inside EDGE_ROOM of the screen's edges.
    [[nodiscard]] float keptOnScreen(float x) const;
    /// Starts Gorsk's throw with its sound, unless a throw of his is still in progress.
    void gorskThrows();
    void playHammer();
    void moveCell();
    void endFight();
    void showGameOver();
    void onGorskThrown();
    void rearrangeDepths();
    void fade(DisplayObject& object, float to, double seconds, double delaySeconds);
    void stopSpectator();
    void cancelTimers();
    [[nodiscard]] Point cellStart() const;
    [[nodiscard]] float fighterStartY() const;

    Engine& _engine;
    RunHost& _host;
    FightActions _actions;

    std::shared_ptr<FightGround> _ground;
    std::shared_ptr<Image> _hitCountBg;
    std::shared_ptr<MovieClip> _cell;
    std::shared_ptr<Quad> _hitArea;
    std::shared_ptr<MovieClip> _explosions[2];
    std::shared_ptr<FightFighter> _gorsk;
    std::shared_ptr<FightFighter> _brelm;
    std::shared_ptr<TextField> _timeTf;
    std::shared_ptr<TextField> _hitCountTf;
    std::shared_ptr<Image> _spectator;
    std::shared_ptr<Image> _bubble1;
    std::shared_ptr<Image> _bubble2;

    // Layout, recomputed by each reset: the panel's scale factor, the screen in run units
    // and the reference frame of "battleBg" (scale k, top left, bottom edge B).
    float _scale = 1.0f;
    float _screenW = 480.0f;
    float _screenH = 320.0f;
    float _k = 1.0f;
    float _frameX = 0.0f;
    float _frameY = 0.0f;
    float _frameBottom = 320.0f;

    FightRules _rules;
    double _gameScore = 0.0;
    double _distance = 0.0;
    /// The countdown's ticks, from the first hit until time is up.
    Timers::Id _timer = 0;
    Tweens::Id _spectatorTween = 0;
    std::string _spectatorSkin;
    /// The explosion used last (0 or 1); -1 before the first throw has landed.
    int _lastExplosion = -1;
    std::vector<Timers::Id> _hammerTimers;
    Timers::Id _interstitialTimer = 0;
    Timers::Id _popupTimer = 0;
    Timers::Id _replayTimer = 0;
};

}  // namespace pf
