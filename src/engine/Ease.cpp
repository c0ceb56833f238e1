/*
 * Turns linear progress into eased progress, one closed formula for each curve.
 */
#include "Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pf {

namespace {
// The usual overshoot of back easing (about 10 %).
constexpr double kBack = 1.70158;
}  // namespace

double applyEase(Ease ease, double t) {
    // Callers may overrun the end: 1.2 counts as 1, so a late last frame still lands on the end
    // value.
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::SineInOut:
            return -0.5 * (std::cos(std::numbers::pi * t) - 1.0);
        case Ease::BackOut: {
            const double u = t - 1.0;
            return u * u * ((kBack + 1.0) * u + kBack) + 1.0;
        }
        case Ease::BackIn:
            return t * t * ((kBack + 1.0) * t - kBack);
    }
    return t;
}

}  // namespace pf
