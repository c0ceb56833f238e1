#pragma once

#include <functional>

namespace pf {

/// What the end-of-run fight asks of the run that shows it, once the game-over panel's
/// buttons are pressed.
struct FightActions {
    /// Fades the run out towards a new home screen.
    std::function<void()> goHome;
    /// Fades the run to the hider's colour, before a replay.
    std::function<void()> hideRun;
    /// Starts the next run in the same state.
    std::function<void()> startNewGame;
};

}  // namespace pf
