#pragma once

namespace pf {

class Boob;

/// What the application root, the orbs and the end-of-run fight may ask of the current run,
/// whatever its scenery. The three run states implement it alike.
class IGamePlayState {
  public:
    virtual ~IGamePlayState() = default;

    /// An orb's disappear animation has ended: drop it from the live orbs and release it.
    virtual void boobDeadAnimCompleted(Boob& boob) = 0;
    /// Fades the run out and shows a new home screen.
    virtual void goBackToHome() = 0;
    /// Starts a new run in this state.
    virtual void startNewGame() = 0;
    /// Fades the run to the hider colour over 0.35 s.
    virtual void hideGameState() = 0;
    /// Shows the completion banner of mission 0-3.
    virtual void showMissionCompleted(int mission) = 0;
    /// Fits the run to the screen height above the banner.
    virtual void rescale() = 0;
    /// Stops the per-frame updates and, while the hero flies, shows the pause popup.
    virtual void pauseIfRunning() = 0;
    /// A key that holds like a finger (Space, Up) went down or up: with a finger, the hero
    /// lifts until both have let go.
    virtual void keyHold(bool down) = 0;
    /// Enter: in the fight, a tap on the cell.
    virtual void enterPressed() = 0;
};

}  // namespace pf
