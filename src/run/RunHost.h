#pragma once

#include <functional>

namespace pf {

/// What a run and its end-of-run fight ask of the application around them. The run's own
/// layer owns this interface; the application root implements it and hands it to every run
/// state it makes, and it outlives them.
class RunHost {
  public:
    /// The two leaderboards a run feeds.
    enum class Leaderboard { Distance, Fight };

    /// What the pause panel's buttons do. Each may be null.
    struct PauseActions {
        /// On the way home, before the host keeps the record: the run hands over its
        /// uncounted orbs.
        std::function<void()> creditDailyOrbs;
        std::function<void()> goHome;
        std::function<void()> resume;
    };

    virtual ~RunHost() = default;

    /// Points of the screen's height above the banner: the 320-unit world fills them.
    [[nodiscard]] virtual float availableHeight() const = 0;

    /// Shows the pause panel with the run's orbs and metres, unless it is up already (a
    /// popup it opened stays in front of it then). The actions replace those of any earlier
    /// showing; the host may call them after the run has gone, so each checks for itself.
    virtual void showPausePanel(double score, double metres, PauseActions actions) = 0;
    /// Shows the game-over panel with the run's figures: orbs, metres and the fight's hits.
    virtual void showGameOverPanel(double score, double metres, int hits,
                                   std::function<void()> goHome, std::function<void()> replay) = 0;

    virtual void submitScore(double score, Leaderboard board) = 0;
    /// A fight has been fought to its end and its score submitted: the host keeps the record.
    /// True when a full-screen advertisement is due, which the fight then asks for with
    /// showInterstitial() at its own moment.
    virtual bool fightFinished() = 0;
    virtual void showInterstitial() = 0;

    /// The run has faded out: a new home screen takes its place.
    virtual void goHome() = 0;
};

}  // namespace pf
