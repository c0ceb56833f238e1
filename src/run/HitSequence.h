#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Signal.h"
#include "engine/Timers.h"
#include "engine/Touch.h"

namespace pf {

class Container;
class DisplayObject;
class Engine;
class Quad;
class RunTimers;

/// The heart offered after a hit, as the dump names its states.
enum class HeartState { Hidden, Growing, Tappable, Deaf, Leaving };

/// What follows a hit, frame by frame from the hit: the white flash, thirty steps of shake,
/// at step 20 the hero down and the run dimmed, then the heart: it grows, beats four times
/// and, tapped with REVIVE_COST orbs in the balance, buys a revive; 3.2 s after it came, the
/// way to the fight. The run does what the hero and the world do in each of these through
/// HitSequence::Run.
class HitSequence {
  public:
    /// What the sequence asks of its run.
    class Run {
      public:
        virtual ~Run() = default;
        /// The run's width in run units.
        [[nodiscard]] virtual float visibleWidth() const = 0;
        /// Puts `o`, a child of the run or not yet, above every other child.
        virtual void bringToTop(DisplayObject& o) = 0;
        /// Offsets the whole run by (x, y) points.
        virtual void shakeTo(float x, float y) = 0;
        /// Step 20: the hero and the floors go down, the run dims; `dimmed` then.
        virtual void heroDown(std::function<void()> dimmed) = 0;
        /// A revive has been paid for: the hero rises and flies on.
        virtual void riseAgain() = 0;
        /// No revive: the run clears and the fight comes.
        virtual void leaveForTheFight() = 0;
    };

    static constexpr std::uint32_t SHAKE_STEPS = 30;
    /// Opacity the dimming starts at that stands in for the white flash when it is off.
    static constexpr float DIM_ALPHA = 0.35f;
    static constexpr std::uint32_t HERO_DOWN_STEP = 20;
    static constexpr double REVIVE_COST = 1000.0;
    /// What the dump shows as the step while no hit sequence runs.
    static constexpr std::uint32_t NO_STEP = 1000;

    /// `engine`, `sequence` and `run` outlive the sequence.
    HitSequence(Engine& engine, RunTimers& sequence, Run& run);
    ~HitSequence();

    /// The heart and the white flash, the flash `visibleWidth` and `margin` either side wide.
    void build(float visibleWidth, float margin);
    /// Nothing of a previous hit is left: for a new run.
    void reset();
    /// A hit: the white flash, and the steps from 0.
    void start();
    /// Each frame after the hit until a revive: one step, up to SHAKE_STEPS + 1.
    void step();
    /// The hero flies again: no step runs.
    void relaunched() { _step.reset(); }
    /// The run goes: every timer, tween and listener of the sequence stops.
    void destroy();
    void rescale(float visibleWidth, float margin);

    /// From the hit until the hero flies again.
    [[nodiscard]] bool running() const { return _step.has_value(); }
    /// From the end of the heart's time until the next run.
    [[nodiscard]] bool towardsTheFight() const { return _towardsTheFight; }

    /// Adds "_gameOverStep" (NO_STEP when none runs), "_shakeCount", "heart" {state, shown,
    /// listening, alpha, scale, y, _heartBeatNr}, "whiteFlash" {shown, alpha} and
    /// "whiteFlashWidth".
    void dump(nlohmann::json& out) const;

  private:
    void showHeart();
    void heartBeat();
    void listenToHeart(bool on);
    void onHeartTouch(const Touch& t);
    void hideHeart();
    void revive();
    void toTheFight();

    Engine& _engine;
    RunTimers& _sequence;
    Run& _run;
    std::shared_ptr<Container> _heart;
    std::shared_ptr<Quad> _whiteFlash;
    std::optional<std::uint32_t> _step;
    std::uint32_t _shakeCount = 0;
    int _heartBeatNr = 0;
    HeartState _heartState = HeartState::Hidden;
    bool _towardsTheFight = false;
    bool _heartListening = false;
    Signal<const Touch&>::Id _heartListener = 0;
    Timers::Id _heartBeatTimer = 0;
    Timers::Id _fightTimer = 0;
};

}  // namespace pf
