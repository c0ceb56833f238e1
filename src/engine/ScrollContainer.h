#pragma once

#include <memory>

#include "Container.h"
#include "Signal.h"
#include "Tweens.h"

namespace pf {

/// A horizontally scrolling area of `width` × `height` points that snaps to pages of
/// `pageWidth`. Dragging moves the content; once a finger has moved more than
/// kDragThreshold the scroller takes the touch, so the button under it is not pressed.
/// Letting go settles on the nearest page, or the next one in the direction of a throw.
class ScrollContainer : public Container {
  public:
    ScrollContainer(Tweens& tweens, float width, float height);
    ~ScrollContainer() override;

    /// What scrolls; add the pages' objects here.
    [[nodiscard]] Container& content() { return *_content; }
    void setPageWidth(float w) { _pageWidth = w > 0.0f ? w : _width; }
    [[nodiscard]] float pageWidth() const { return _pageWidth; }
    /// Pages the content holds (at least one).
    [[nodiscard]] int pageCount() const;
    /// 0-based.
    [[nodiscard]] int currentPage() const { return _page; }
    /// Scrolls to `page` (clamped), over kPageThrowMs or at once.
    void scrollToPage(int page, bool animated);
    [[nodiscard]] float scrollX() const { return _scroll; }

    /// The current page changed (by dragging or scrollToPage).
    Signal<int> pageChanged;

    static constexpr float kDragThreshold = 8.0f;  ///< points
    static constexpr double kPageThrowMs = 500.0;

    DisplayObject* hitTest(Point local) override;
    [[nodiscard]] Rect localBounds() const override { return Rect{0.0f, 0.0f, _width, _height}; }

  private:
    void onTouch(const Touch& t);
    void setScroll(float x);
    void settle(float velocity);
    void setPage(int page);

    Tweens& _tweens;
    std::shared_ptr<Container> _content;
    float _width;
    float _height;
    float _pageWidth;
    float _scroll = 0.0f;
    int _page = 0;
    // The drag in progress.
    bool _tracking = false;
    bool _dragging = false;
    int _finger = -1;
    float _downX = 0.0f;
    float _downScroll = 0.0f;
    float _lastX = 0.0f;
    float _velocity = 0.0f;  ///< points per move event, smoothed
};

}  // namespace pf
