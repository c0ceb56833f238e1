#pragma once

#include <functional>

namespace pf {

/// What the taps and the countdown ticks of the end-of-run fight mean, apart from anything
/// shown: the phase, the hits, the ticks counted and whose turn it is. Every tap on the cell
/// while the fight is open is a hit; the first one starts the countdown, and the first one
/// after FIGHT_TICKS ticks is the finishing blow, struck by both fighters, which ends the
/// fight. The panel that shows the fight owns one, runs the countdown's timer and plays
/// what each answer means.
class FightRules {
  public:
    /// Numbered as the panel's phase() and dump show them.
    enum class Phase { Waiting = 0, Countdown = 1, TimeUp = 2 };
    /// The dump's "state": Waiting, Countdown and TimeUp only between start() and the
    /// finishing blow.
    enum class State { NotStarted, Waiting, Countdown, TimeUp, Ended, Destroyed };
    /// Numbered as the dump's "lastPersonHit" shows them.
    enum class Fighter { None = 0, Brelm = 1, Gorsk = 2 };
    enum class Tap {
        /// The fight is not started, has ended or is destroyed: no hit.
        Ignored,
        /// Starts the countdown; struck by the fighter the coin chose.
        FirstHit,
        /// A hit during the countdown, by the fighter whose turn it is.
        Hit,
        /// The first tap after time is up: both strike, the one whose turn it is leading, and
        /// the fight ends.
        FinishingBlow,
    };
    struct TapResult {
        Tap tap = Tap::Ignored;
        /// Who strikes (for the finishing blow, who leads); None when the tap is ignored.
        Fighter striker = Fighter::None;
    };

    /// The countdown's length in ticks; the panel ticks once a second.
    static constexpr int FIGHT_TICKS = 10;

    /// A new fight: not started, no hits, no ticks, nobody has struck yet. Nothing changes
    /// once destroyed.
    void reset();
    /// Opens the fight for taps. False, changing nothing, when destroyed or when started
    /// already since the last reset(): a second start would reopen a fight that has begun.
    bool start();
    /// For good: taps, ticks, start() and reset() mean nothing afterwards. False when it was
    /// destroyed already. The hits, phase and ticks stay as they were.
    bool destroy();

    /// What a tap on the cell is, counted. `brelmOpens` is the coin of the first hit, asked
    /// at that hit only: true when Brelm strikes it, false when Gorsk does.
    TapResult tap(const std::function<bool()>& brelmOpens);
    /// One tick of the countdown. True when counted: during the countdown only. The tick
    /// that brings the count to FIGHT_TICKS puts time up.
    bool tick();

    /// Hits so far, the finishing blow included.
    [[nodiscard]] int hits() const { return _hits; }
    /// Ticks counted since the first hit.
    [[nodiscard]] int ticks() const { return _ticks; }
    /// Whole seconds the countdown has still to run, at one tick a second.
    [[nodiscard]] int secondsLeft() const;
    [[nodiscard]] Phase phase() const { return _phase; }
    [[nodiscard]] State state() const;
    /// The dump's name of `state`: "notStarted", "waiting", "countdown", "timeUp", "ended"
    /// or "destroyed".
    [[nodiscard]] static const char* stateName(State state);
    [[nodiscard]] bool started() const { return _started; }
    /// True from the finishing blow until the next reset().
    [[nodiscard]] bool ended() const { return _ended; }
    [[nodiscard]] bool destroyed() const { return _destroyed; }
    /// Who struck last (led the finishing blow); None before the first hit.
    [[nodiscard]] Fighter lastStriker() const { return _lastStriker; }
    /// Whose turn it is: the one who did not strike last; None before the first hit, which
    /// the coin gives.
    [[nodiscard]] Fighter nextStriker() const;

  private:
    int _hits = 0;
    int _ticks = 0;
    Phase _phase = Phase::Waiting;
    Fighter _lastStriker = Fighter::None;
    bool _started = false;
    bool _ended = false;
    bool _destroyed = false;
};

}  // namespace pf
