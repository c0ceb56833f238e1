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
};

/// What to animate and how. Durations in ms.
struct Tween {
    const void* target = nullptr;  ///< owner, for Tweens::stopTarget; may be null
    double durationMs = 0.0;
    double delayMs = 0.0;
    Ease ease = Ease::Linear;
    /// Goes there and back for ever (each way takes durationMs); never completes.
    bool yoyoForever = false;
    std::vector<TweenProperty> properties;
    std::function<void()> onComplete;
};

}  // namespace pf
