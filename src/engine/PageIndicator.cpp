#include "PageIndicator.h"

#include <algorithm>

namespace pf {

PageIndicator::PageIndicator(const Frame* normal, const Frame* selected, float gap)
    : normal_(normal), selectedFrame_(selected), gap_(gap) {
    touched.add([this](const Touch& t) {
        if (t.phase != TouchPhase::Ended || !t.overTarget || count_ < 2) {
            return;
        }
        const Point local = globalToLocal(t.position);
        const auto& dot = dots_[static_cast<std::size_t>(selected_)];
        const float centre = dot->x + dot->width() / 2.0f;
        const int next = std::clamp(selected_ + (local.x < centre ? -1 : 1), 0, count_ - 1);
        if (next != selected_) {
            setSelectedIndex(next);
            changed.notify(next);
        }
    });
}

void PageIndicator::setPageCount(int n) {
    count_ = std::max(0, n);
    selected_ = std::clamp(selected_, 0, std::max(0, count_ - 1));
    layout();
}

void PageIndicator::setSelectedIndex(int i) {
    selected_ = std::clamp(i, 0, std::max(0, count_ - 1));
    for (int k = 0; k < static_cast<int>(dots_.size()); ++k) {
        dots_[static_cast<std::size_t>(k)]->setFrame(k == selected_ ? selectedFrame_ : normal_);
    }
}

void PageIndicator::layout() {
    removeChildren();
    dots_.clear();
    float x = 0.0f;
    for (int k = 0; k < count_; ++k) {
        auto dot = std::make_shared<Image>(k == selected_ ? selectedFrame_ : normal_);
        dot->x = x;
        x += (normal_ ? normal_->width : 0.0f) + gap_;
        addChild(dot);
        dots_.push_back(dot);
    }
}

DisplayObject* PageIndicator::hitTest(Point local) {
    if (!visible || !touchable) {
        return nullptr;
    }
    return localBounds().contains(local) ? this : nullptr;
}

}  // namespace pf
