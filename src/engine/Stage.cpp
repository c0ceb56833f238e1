#include "Stage.h"

#include <vector>

namespace pf {

void Stage::deliver(DisplayObject* target, const Touch& t) {
    // Collect the chain first: a handler may take objects off the display list.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = target; o != nullptr; o = o->parent()) {
        chain.push_back(o->shared_from_this());
    }
    for (const auto& o : chain) {
        o->touched.notify(t);
    }
}

void Stage::touch(int id, TouchPhase phase, Point p) {
    if (phase == TouchPhase::Began) {
        if (_fingers.count(id) != 0) {
            // A began without an end (a lost event): close the old one first.
            touch(id, TouchPhase::Ended, _fingers[id].last);
        }
        DisplayObject* hit = hitTest(p);
        if (hit == nullptr || hit == this) {
            hit = this;
        }
        _fingers[id] = Finger{hit->shared_from_this(), p};
        deliver(hit, Touch{id, phase, p, hit, true});
        return;
    }
    const auto it = _fingers.find(id);
    if (it == _fingers.end()) {
        return;  // moves of a finger that never came down here
    }
    it->second.last = p;
    const auto target = it->second.target.lock();
    if (phase == TouchPhase::Ended) {
        _fingers.erase(it);
    }
    if (!target || (target.get() != this && !contains(target.get()))) {
        return;
    }
    const Point local = target->globalToLocal(p);
    const bool over = target->localBounds().contains(local);
    deliver(target.get(), Touch{id, phase, p, target.get(), over});
}

void Stage::claim(int id, DisplayObject* newTarget) {
    const auto it = _fingers.find(id);
    if (it == _fingers.end() || newTarget == nullptr) {
        return;
    }
    const auto old = it->second.target.lock();
    it->second.target = newTarget->shared_from_this();
    if (old && old.get() != newTarget && (old.get() == this || contains(old.get()))) {
        // Only the old target and its parents below the new one hear the end.
        for (DisplayObject* o = old.get(); o != nullptr && o != newTarget; o = o->parent()) {
            o->touched.notify(Touch{id, TouchPhase::Ended, it->second.last, old.get(), false});
        }
    }
}

void Stage::cancelTouches() {
    std::vector<std::pair<int, Point>> down;
    for (const auto& [id, f] : _fingers) {
        down.emplace_back(id, f.last);
    }
    for (const auto& [id, p] : down) {
        touch(id, TouchPhase::Ended, p);
    }
}

}  // namespace pf
