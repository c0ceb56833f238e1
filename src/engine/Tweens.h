#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Clock.h"
#include "Tween.h"

namespace pf {

/// Runs tweens on the game clock. Tweens started in a callback run from the next update;
/// a tween stopped before it ends never calls its completion.
class Tweens {
  public:
    using Id = std::uint64_t;

    explicit Tweens(const Clock& clock) : clock_(clock) {}

    Id add(Tween tween);
    /// Stops one tween where it is, without completion. False if it was not running.
    bool stop(Id id);
    /// Stops every tween of `target`; returns how many.
    int stopTarget(const void* target);
    void stopAll() { running_.clear(); }
    [[nodiscard]] bool running(Id id) const { return running_.count(id) != 0; }
    [[nodiscard]] bool hasTarget(const void* target) const;
    [[nodiscard]] std::size_t size() const { return running_.size(); }

    void update();

  private:
    struct Running {
        Tween tween;
        double startMs;  ///< when the delay ends
        bool started = false;
        std::vector<double> from;
    };

    const Clock& clock_;
    std::map<Id, Running> running_;
    std::vector<Id> scratch_;  ///< ids of one update, kept to spare an allocation a frame
    Id lastId_ = 0;
};

}  // namespace pf
