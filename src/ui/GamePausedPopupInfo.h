#pragma once

namespace pf {

/// A run's figures as the pause and game-over panel shows them.
struct GamePausedPopupInfo {
    /// Orbs collected in the run; a real number, shown rounded down.
    double score = 0.0;
    /// Metres flown, at most two decimals.
    double dist = 0.0;
    /// Hits in the end-of-run fight; -1 (any negative) while the run is only paused.
    int beatUp = -1;
};

}  // namespace pf
