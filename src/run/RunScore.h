#pragma once

namespace pf {

/// The orbs of one run: all it has collected, shown on the panels, and those not yet added
/// to today's count, which are handed over once (at a hit, or on the way home from a pause).
/// The balance itself is the player record's.
class RunScore {
  public:
    void collect(double orbs) {
        _sessionScore += orbs;
        _thisGameScore += orbs;
    }
    /// The uncounted orbs, now counted: returns them and keeps none.
    double handOver() {
        const double orbs = _sessionScore;
        _sessionScore = 0.0;
        return orbs;
    }
    void reset() { *this = RunScore{}; }

    [[nodiscard]] double thisGame() const { return _thisGameScore; }
    [[nodiscard]] double uncounted() const { return _sessionScore; }

  private:
    double _thisGameScore = 0.0;
    double _sessionScore = 0.0;
};

}  // namespace pf
