#pragma once

#include <functional>
#include <vector>

#include "Ease.h"

namespace pf {

/// One numeric property moved by a tween: read once when the tween starts (after its
/// delay), then written every update until it reaches `end`.
struct TweenProperty {
    std::function<double()> get;
    std::function<void(double)> set;
    double end = 0.0;
    /// Where the property started: Tweens writes it when the delay is over (from `get`, 0
    /// without one); a value given here is not read.
    double start = 0.0;
};

/// What to animate and how. Durations in ms.
struct Tween {
    // What every update reads comes first (Tweens keeps it in one cache line per tween).
    std::vector<TweenProperty> properties;
    double durationMs = 0.0;
    Ease ease = Ease::Linear;
    /// Goes there and back for ever (each way takes durationMs); never completes.
    bool yoyoForever = false;
    const void* target = nullptr;  ///< owner, for Tweens::stopTarget; may be null
    double delayMs = 0.0;
    std::function<void()> onComplete;
};

}  // namespace pf
