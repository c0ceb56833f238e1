#include "Camera.h"

#include <algorithm>

namespace pf {

float Camera::clamp(float x) const {
    if (!bounds) {
        return x;
    }
    const float hi = std::max(bounds->x, bounds->right() - viewport_);
    return std::clamp(x, bounds->x, hi);
}

void Camera::reset(float x) {
    x_ = clamp(target_ ? target_->x - targetPosition.x : x);
}

void Camera::update() {
    if (target_ == nullptr) {
        x_ = clamp(x_);
        return;
    }
    const float wanted = clamp(target_->x - targetPosition.x);
    x_ = clamp(x_ + (wanted - x_) * std::clamp(easing, 0.0f, 1.0f));
}

}  // namespace pf
