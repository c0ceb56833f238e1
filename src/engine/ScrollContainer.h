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
    [[nodiscard]] Container& content() { return *content_; }
    void setPageWidth(float w) { pageWidth_ = w > 0.0f ? w : width_; }
    [[nodiscard]] float pageWidth() const { return pageWidth_; }
    /// Pages the content holds (at least one).
    [[nodiscard]] int pageCount() const;
    /// 0-based.
    [[nodiscard]] int currentPage() const { return page_; }
    /// Scrolls to `page` (clamped), over kPageThrowMs or at once.
    void scrollToPage(int page, bool animated);
    [[nodiscard]] float scrollX() const { return scroll_; }

    /// The current page changed (by dragging or scrollToPage).
    Signal<int> pageChanged;

    static constexpr float kDragThreshold = 8.0f;  ///< points
    static constexpr double kPageThrowMs = 500.0;

    DisplayObject* hitTest(Point local) override;
    [[nodiscard]] Rect localBounds() const override { return Rect{0.0f, 0.0f, width_, height_}; }

  private:
    void onTouch(const Touch& t);
    void setScroll(float x);
    void settle(float velocity);
    void setPage(int page);

    Tweens& tweens_;
    std::shared_ptr<Container> content_;
    float width_;
    float height_;
    float pageWidth_;
    float scroll_ = 0.0f;
    int page_ = 0;
    // The drag in progress.
    bool tracking_ = false;
    bool dragging_ = false;
    int finger_ = -1;
    float downX_ = 0.0f;
    float downScroll_ = 0.0f;
    float lastX_ = 0.0f;
    float velocity_ = 0.0f;  ///< points per move event, smoothed
};

}  // namespace pf
