#include "FlightPlanner.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
/// Frames the steering looks ahead from the hero's current climb or fall.
constexpr float kSteerAhead = 10.0f;
/// Heights tried, top to bottom of where the hero can fly.
constexpr float kFirstTarget = 25.0f;
constexpr float kLastTarget = 285.0f;
constexpr float kTargetStep = 5.0f;
/// Extra room kept around what is seen, and what is given up when no path keeps it.
constexpr float kMargin = 4.0f;
constexpr float kSqueeze = -1.0f;

bool overlaps(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}
}  // namespace

void FlightPlanner::learn(float y, float halfHeight, float before, float after, bool held) {
    // Against the floor or the ceiling the hero does not answer as in the open.
    if (y < kTop + halfHeight + 3.0f || y > kBottom - halfHeight - 25.0f) {
        return;
    }
    const float change = after - before;
    if (!held) {
        _gravity.read(change);
        return;
    }
    (before > 0.0f ? _liftFalling : _liftClimbing).read(_gravity.value - change);
}

void FlightPlanner::Estimate::read(float reading) {
    constexpr float kRate = 0.05f;
    constexpr int kAgreeing = 20;
    auto near = [](float a, float b, float share) { return std::fabs(a - b) <= share * b; };
    if (near(reading, value, 0.4f)) {
        value += kRate * (reading - value);
        agreeing = 0;
        return;
    }
    // Far off: a bump or a launch, unless the readings keep telling the same story (the
    // hero flies with upgrades the defaults do not know).
    if (agreeing > 0 && near(reading, pending, 0.1f)) {
        ++agreeing;
        pending += (reading - pending) / static_cast<float>(agreeing);
        if (agreeing >= kAgreeing) {
            value = pending;
            agreeing = 0;
        }
        return;
    }
    pending = reading;
    agreeing = 1;
}

bool FlightPlanner::lift(float y, float vy, float target) {
    return y + vy * kSteerAhead > target;
}

bool FlightPlanner::steer(float y, float vy, bool held, float target) const {
    if (held) {
        vy -= vy > 0.0f ? _liftFalling.value : _liftClimbing.value;
    }
    vy += _gravity.value;
    return lift(y + vy, vy, target);
}

void FlightPlanner::mark(const View& view, float grow) {
    const float hw = view.halfWidth;
    for (auto& heights : _blocked) {
        heights.clear();
    }
    for (auto& heights : _orbsAt) {
        heights.clear();
    }
    // The frames f in which a box closing by `vx` a frame lies across the hero's width,
    // grown by `g`: x0 − g − vx·f < hw and −hw < x1 + g − vx·f.
    auto across = [&](const Box& b, float vx, float g, auto&& put) {
        if (vx <= 0.0f) {
            return;
        }
        const float first = (b.x0 - g - hw) / vx;
        const float last = (b.x1 + g + hw) / vx;
        const int from = std::max(1, static_cast<int>(std::floor(first)) + 1);
        const int to = std::min(kHorizon, static_cast<int>(std::ceil(last)) - 1);
        for (int f = from; f <= to; ++f) {
            put(f);
        }
    };
    for (const Box& b : view.hazards) {
        across(b, view.vx, grow, [&](int f) {
            _blocked[static_cast<std::size_t>(f)].push_back({b.y0 - grow, b.y1 + grow});
        });
    }
    for (const Box& b : view.rockets) {
        across(b, view.rocketVx, grow, [&](int f) {
            _blocked[static_cast<std::size_t>(f)].push_back({b.y0 - grow, b.y1 + grow});
        });
    }
    for (std::size_t i = 0; i < view.orbs.size(); ++i) {
        const Box& b = view.orbs[i];
        across(b, view.vx, 0.0f, [&](int f) {
            _orbsAt[static_cast<std::size_t>(f)].push_back({b.y0, b.y1, i});
        });
    }
}

FlightPlanner::Outcome FlightPlanner::fly(const View& view, float target) {
    const float hh = view.halfHeight;
    Outcome out{kHorizon, 0};
    _taken.assign(view.orbs.size(), false);
    float y = view.y;
    float vy = view.vy;
    // Each frame moves by the finger of the frame before it.
    bool held = view.held;
    bool nextHeld = steer(y, vy, held, target);
    for (int f = 1; f <= kHorizon; ++f) {
        if (held) {
            vy -= vy > 0.0f ? _liftFalling.value : _liftClimbing.value;
        }
        vy += _gravity.value;
        y += vy;
        if (y < kTop + hh) {
            y = kTop + hh;
            vy = 0.0f;
        } else if (y > kBottom - hh) {
            y = kBottom - hh;
            vy = 0.0f;
        }
        const float top = y - hh;
        const float bottom = y + hh;
        // A height with a warning on it is no place to be once its rocket may come; the
        // rocket itself, once seen, is dodged as it flies.
        if (f >= kLaneFrom && !out.inLane) {
            for (const Box& b : view.lanes) {
                if (overlaps(top, bottom, b.y0, b.y1)) {
                    out.inLane = true;
                    break;
                }
            }
        }
        const auto at = static_cast<std::size_t>(f);
        for (const Heights& h : _blocked[at]) {
            if (overlaps(top, bottom, h.y0, h.y1)) {
                out.clear = f - 1;
                return out;
            }
        }
        for (const Heights& h : _orbsAt[at]) {
            if (!_taken[h.orb] && overlaps(top, bottom, h.y0, h.y1)) {
                _taken[h.orb] = true;
                ++out.orbs;
            }
        }
        held = nextHeld;
        nextHeld = steer(y, vy, held, target);
    }
    return out;
}

float FlightPlanner::choose(const View& view, float preferred) {
    if (!_haveLast) {
        _last = view.y;
        _haveLast = true;
    }
    float best = _last;
    int bestClear = -1;
    for (const float grow : {kMargin, kSqueeze}) {
        mark(view, grow);
        double bestScore = -1e18;
        for (float t = kFirstTarget; t <= kLastTarget; t += kTargetStep) {
            const Outcome o = fly(view, t);
            // Staying clear longest comes first, then orbs, then a calm path.
            const double score = o.clear * 1000.0 - (o.inLane ? 300.0 : 0.0) + o.orbs * 20.0 -
                                 std::fabs(t - _last) * 0.1 - std::fabs(t - preferred) * 0.25;
            if (score > bestScore) {
                bestScore = score;
                best = t;
                bestClear = o.clear;
            }
        }
        if (bestClear == kHorizon) {
            break;
        }
    }
    _last = best;
    _clearFrames = bestClear;
    return best;
}

}  // namespace pf
