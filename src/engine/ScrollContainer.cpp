#include "ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "Stage.h"

namespace pf {

ScrollContainer::ScrollContainer(Tweens& tweens, float width, float height)
    : tweens_(tweens),
      content_(std::make_shared<Container>()),
      width_(width),
      height_(height),
      pageWidth_(width) {
    clipRect = Rect{0.0f, 0.0f, width, height};
    content_->name = "content";
    addChild(content_);
    touched.add([this](const Touch& t) { onTouch(t); });
}

ScrollContainer::~ScrollContainer() {
    tweens_.stopTarget(this);
}

int ScrollContainer::pageCount() const {
    const Rect b = content_->localBounds();
    const float right = std::max(b.right(), width_);
    return std::max(1, static_cast<int>(std::ceil(right / pageWidth_ - 1e-3f)));
}

void ScrollContainer::setScroll(float x) {
    scroll_ = x;
    content_->x = -x;
}

void ScrollContainer::setPage(int page) {
    if (page != page_) {
        page_ = page;
        pageChanged.notify(page_);
    }
}

void ScrollContainer::scrollToPage(int page, bool animated) {
    page = std::clamp(page, 0, pageCount() - 1);
    tweens_.stopTarget(this);
    const float target = static_cast<float>(page) * pageWidth_;
    if (!animated) {
        setScroll(target);
    } else {
        Tween t;
        t.target = this;
        t.durationMs = kPageThrowMs;
        t.ease = Ease::SineInOut;
        t.properties.push_back(TweenProperty{[this] { return static_cast<double>(scroll_); },
                                             [this](double v) { setScroll(static_cast<float>(v)); },
                                             static_cast<double>(target)});
        tweens_.add(std::move(t));
    }
    setPage(page);
}

void ScrollContainer::settle(float velocity) {
    const float exact = scroll_ / pageWidth_;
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
        if (tracking_) {
            return;  // one finger drags at a time
        }
        tracking_ = true;
        dragging_ = false;
        finger_ = t.id;
        downX_ = lastX_ = t.position.x;
        downScroll_ = scroll_;
        velocity_ = 0.0f;
        return;
    }
    if (!tracking_ || t.id != finger_) {
        return;
    }
    if (t.phase == TouchPhase::Moved) {
        if (!dragging_ && std::fabs(t.position.x - downX_) > kDragThreshold) {
            dragging_ = true;
            tweens_.stopTarget(this);
            for (Container* p = parent(); p != nullptr; p = p->parent()) {
                if (auto* stage = dynamic_cast<Stage*>(p)) {
                    stage->claim(t.id, this);
                    break;
                }
            }
        }
        if (dragging_) {
            // Content follows the finger; beyond the ends it moves at half speed.
            float x = downScroll_ - (t.position.x - downX_);
            const float maxX = static_cast<float>(pageCount() - 1) * pageWidth_;
            if (x < 0.0f) {
                x *= 0.5f;
            } else if (x > maxX) {
                x = maxX + (x - maxX) * 0.5f;
            }
            setScroll(x);
        }
        velocity_ = 0.6f * velocity_ + 0.4f * (t.position.x - lastX_);
        lastX_ = t.position.x;
        return;
    }
    // Ended.
    tracking_ = false;
    if (dragging_) {
        dragging_ = false;
        settle(velocity_);
    }
}

DisplayObject* ScrollContainer::hitTest(Point local) {
    if (!visible || !touchable || !localBounds().contains(local)) {
        return nullptr;
    }
    DisplayObject* hit = Container::hitTest(local);
    return hit != nullptr ? hit : this;
}

}  // namespace pf
