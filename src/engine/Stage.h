#pragma once

#include <map>
#include <memory>

#include "Container.h"
#include "Touch.h"

namespace pf {

/// The root of the display list, `width` × `height` points, and the touch dispatcher.
///
/// A finger that comes down is hit-tested front to back; it keeps that target until it
/// lifts, and each of its events goes to the target and bubbles up through the target's
/// parents. A target that leaves the stage meanwhile gets no further events.
class Stage : public Container {
  public:
    Stage(float width, float height) : _stageWidth(width), _stageHeight(height) {}

    [[nodiscard]] float stageWidth() const { return _stageWidth; }
    [[nodiscard]] float stageHeight() const { return _stageHeight; }
    void setSize(float w, float h) {
        _stageWidth = w;
        _stageHeight = h;
    }

    /// Feeds one finger event at `p` (stage points).
    void touch(int id, TouchPhase phase, Point p);
    /// Ends every finger that is down, where it is (used when the app goes to the background).
    void cancelTouches();
    [[nodiscard]] std::size_t fingersDown() const { return _fingers.size(); }
    /// Hands finger `id` to `newTarget` (a scroller that starts dragging): the old target
    /// gets an end away from it, so a button under the finger is not triggered.
    void claim(int id, DisplayObject* newTarget);

    [[nodiscard]] Rect localBounds() const override {
        return Rect{0.0f, 0.0f, _stageWidth, _stageHeight};
    }

  private:
    struct Finger {
        std::weak_ptr<DisplayObject> target;
        Point last;
    };
    void deliver(DisplayObject* target, const Touch& t);

    float _stageWidth;
    float _stageHeight;
    std::map<int, Finger> _fingers;
};

}  // namespace pf
