/*
 * Lays out one Image per page and turns a finished touch into a step of one page. The touch
 * handler, setPageCount() and setSelectedIndex() all keep _selected within the pages, or at 0 when
 * there are none; only the handler notifies `changed`.
 */
#include "PageIndicator.h"

#include <algorithm>

namespace pf {

PageIndicator::PageIndicator(const Frame* normal, const Frame* selected, float gap)
    : _normal(normal), _selectedFrame(selected), _gap(gap) {
    touched.add([this](const Touch& t) {
        // With fewer than two pages there is nowhere to go, and with none _dots is empty and must
        // not be indexed below.
        if (t.phase != TouchPhase::Ended || !t.overTarget || _count < 2) {
            return;
        }
        const Point local = globalToLocal(t.position);
        const auto& dot = _dots[static_cast<std::size_t>(_selected)];
        const float centre = dot->x + dot->width() / 2.0f;
        // Of three pages with the first selected, a touch left of its centre gives -1, clamped to
        // 0, so nothing is notified.
        const int next = std::clamp(_selected + (local.x < centre ? -1 : 1), 0, _count - 1);
        if (next != _selected) {
            setSelectedIndex(next);
            changed.notify(next);
        }
    });
}

void PageIndicator::setPageCount(int n) {
    _count = std::max(0, n);
    _selected = std::clamp(_selected, 0, std::max(0, _count - 1));
    layout();
}

void PageIndicator::setSelectedIndex(int i) {
    _selected = std::clamp(i, 0, std::max(0, _count - 1));
    for (int k = 0; k < static_cast<int>(_dots.size()); ++k) {
        _dots[static_cast<std::size_t>(k)]->setFrame(k == _selected ? _selectedFrame : _normal);
    }
}

void PageIndicator::layout() {
    removeChildren();
    _dots.clear();
    float x = 0.0f;
    for (int k = 0; k < _count; ++k) {
        auto dot = std::make_shared<Image>(k == _selected ? _selectedFrame : _normal);
        dot->x = x;
        x += (_normal ? _normal->width : 0.0f) + _gap;
        addChild(dot);
        _dots.push_back(dot);
    }
}

DisplayObject* PageIndicator::hitTest(Point local) {
    if (!visible || !touchable) {
        return nullptr;
    }
    // A point within the bounds answers with the row itself, not with the symbol under it.
    return localBounds().contains(local) ? this : nullptr;
}

}  // namespace pf
