/*
 * Turns one finger's horizontal drag into a content offset and, on release, into a tween that ends
 * on a page boundary. While dragging, onTouch moves the content directly; on release it hands a
 * smoothed velocity to settle, which picks the page for scrollToPage. Drag and tween both write
 * the offset through setScroll, so the running tween is stopped before a drag or a new scroll
 * takes over. The page number changes when a scroll starts, not when it arrives.
 */
#include "ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "Stage.h"

namespace pf {

ScrollContainer::ScrollContainer(Tweens& tweens, float width, float height)
    : _tweens(tweens),
      _content(std::make_shared<Container>()),
      _width(width),
      _height(height),
      _pageWidth(width) {
    clipRect = Rect{0.0f, 0.0f, width, height};
    _content->name = "content";
    addChild(_content);
    touched.add([this](const Touch& t) { onTouch(t); });
}

ScrollContainer::~ScrollContainer() {
    // The tween's callbacks capture this, so it must not outlive the object; the Tweens passed in
    // has to outlive the scroller.
    _tweens.stopTarget(this);
}

int ScrollContainer::pageCount() const {
    const Rect b = _content->localBounds();
    const float right = std::max(b.right(), _width);
    // The small slack keeps a sliver from adding a page: content reaching 960.2 at page width 320
    // gives 3.0006, less 0.001, so 3 pages and not 4.
    return std::max(1, static_cast<int>(std::ceil(right / _pageWidth - 1e-3f)));
}

void ScrollContainer::setScroll(float x) {
    _scroll = x;
    _content->x = -x;
}

void ScrollContainer::setPage(int page) {
    if (page != _page) {
        _page = page;
        pageChanged.notify(_page);
    }
}

void ScrollContainer::scrollToPage(int page, bool animated) {
    page = std::clamp(page, 0, pageCount() - 1);
    _tweens.stopTarget(this);
    const float target = static_cast<float>(page) * _pageWidth;
    if (!animated) {
        setScroll(target);
    } else {
        Tween t;
        t.target = this;
        t.durationMs = kPageThrowMs;
        t.ease = Ease::SineInOut;
        t.properties.push_back(TweenProperty{[this] { return static_cast<double>(_scroll); },
                                             [this](double v) { setScroll(static_cast<float>(v)); },
                                             static_cast<double>(target)});
        _tweens.add(std::move(t));
    }
    setPage(page);
}

// A finger moving left has negative velocity and leads to a higher page. At 1.2 pages, velocity -5
// gives page 2, while +5 or a slow release gives page 1. Results beyond the ends are clamped by
// scrollToPage.
void ScrollContainer::settle(float velocity) {
    const float exact = _scroll / _pageWidth;
    int page = static_cast<int>(std::lround(exact));
    // A throw goes on to the next page in its direction even when short of half-way.
    if (velocity < -4.0f) {
        page = static_cast<int>(std::ceil(exact));
    } else if (velocity > 4.0f) {
        page = static_cast<int>(std::floor(exact));
    }
    scrollToPage(page, true);
}

void ScrollContainer::onTouch(const Touch& t) {
    if (t.phase == TouchPhase::Began) {
        if (_tracking) {
            return;  // one finger drags at a time
        }
        _tracking = true;
        _dragging = false;
        _finger = t.id;
        _downX = _lastX = t.position.x;
        _downScroll = _scroll;
        _velocity = 0.0f;
        return;
    }
    if (!_tracking || t.id != _finger) {
        return;
    }
    if (t.phase == TouchPhase::Moved) {
        if (!_dragging && std::fabs(t.position.x - _downX) > kDragThreshold) {
            _dragging = true;
            _tweens.stopTarget(this);
            for (Container* p = parent(); p != nullptr; p = p->parent()) {
                if (auto* stage = dynamic_cast<Stage*>(p)) {
                    stage->claim(t.id, this);
                    break;
                }
            }
        }
        if (_dragging) {
            // Content follows the finger; beyond the ends it moves at half speed.
            float x = _downScroll - (t.position.x - _downX);
            // With maxX 640, a drag to 700 shows 670.
            const float maxX = static_cast<float>(pageCount() - 1) * _pageWidth;
            if (x < 0.0f) {
                x *= 0.5f;
            } else if (x > maxX) {
                x = maxX + (x - maxX) * 0.5f;
            }
            setScroll(x);
        }
        // Two moves of -10 give -4, then -6.4, so one small jerk does not count as a throw.
        _velocity = 0.6f * _velocity + 0.4f * (t.position.x - _lastX);
        _lastX = t.position.x;
        return;
    }
    // Ended.
    _tracking = false;
    // A tap that stayed within the threshold leaves the scroll and a running tween alone.
    if (_dragging) {
        _dragging = false;
        settle(_velocity);
    }
}

DisplayObject* ScrollContainer::hitTest(Point local) {
    if (!visible || !touchable || !localBounds().contains(local)) {
        return nullptr;
    }
    // Gaps between the content's objects answer as the scroller itself, so a drag can start there
    // too.
    DisplayObject* hit = Container::hitTest(local);
    return hit != nullptr ? hit : this;
}

}  // namespace pf
