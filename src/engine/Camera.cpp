/*
 * Computes a horizontal scroll position, with reset() jumping and update() easing towards the
 * target.
 */
#include "Camera.h"

#include <algorithm>

namespace pf {

float Camera::clamp(float x) const {
    if (!bounds) {
        return x;
    }
    // Bounds narrower than the viewport must not put the upper limit below the lower: x 0, width
    // 300 and viewport 480 give 0, not -180.
    const float hi = std::max(bounds->x, bounds->right() - _viewport);
    return std::clamp(x, bounds->x, hi);
}

void Camera::reset(float x) {
    _x = clamp(_target ? _target->x - targetPosition.x : x);
}

void Camera::update() {
    if (_target == nullptr) {
        _x = clamp(_x);
        return;
    }
    const float wanted = clamp(_target->x - targetPosition.x);
    _x = clamp(_x + (wanted - _x) * std::clamp(easing, 0.0f, 1.0f));
}

}  // namespace pf
