#pragma once

#include <optional>

#include "Rect.h"
#include "SceneObject.h"

namespace pf {

/// Follows a target horizontally: it keeps the target at `targetPosition.x` points from the
/// left edge of the screen, easing a fraction of the way each frame, and never shows world
/// outside `bounds`. It never scrolls vertically.
class Camera {
  public:
    /// Screen width in points.
    void setViewport(float width) { _viewport = width; }
    void setTarget(const SceneObject* target) { _target = target; }
    [[nodiscard]] const SceneObject* target() const { return _target; }
    /// Where on screen the target sits, points from the top-left.
    Point targetPosition;
    /// World area that may be shown; nullopt for no limits.
    std::optional<Rect> bounds;
    /// Fraction (0..1] of the remaining distance covered per frame; 1 follows exactly.
    float easing = 1.0f;

    /// The world x at the left edge of the screen.
    [[nodiscard]] float x() const { return _x; }
    /// Jumps to the target at once (or to `x` when there is no target).
    void reset(float x = 0.0f);
    void update();

  private:
    [[nodiscard]] float clamp(float x) const;

    const SceneObject* _target = nullptr;
    float _viewport = 480.0f;
    float _x = 0.0f;
};

}  // namespace pf
