/*
 * Supplies the parts of a display object that depend on its ancestors or its measured size.
 * Transforms are gathered by walking up the parents, and timed counts are pushed up the same chain
 * for Container's walk to read.
 */
#include "DisplayObject.h"

#include "Container.h"

namespace pf {

void DisplayObject::removeFromParent() {
    if (_parent != nullptr) {
        _parent->removeChild(this);
    }
}

Affine DisplayObject::globalTransform() const {
    Affine m = localTransform();
    for (const Container* p = _parent; p != nullptr; p = p->parent()) {
        // The parent goes on the left, so a point passes through the child's transform first.
        m = p->localTransform() * m;
    }
    return m;
}

void DisplayObject::setWidth(float w) {
    const Rect local = localBounds();
    if (local.w > 0.0f) {
        // Keeps the sign, so a flipped picture stays flipped.
        const float current = bounds().w;
        // At scaleX -0.5 and width 50, asking for 100 gives -1. A current width of 0 cannot be a
        // divisor, so the scale is then set afresh.
        scaleX = current > 0.0f ? scaleX * (w / current) : w / local.w;
    }
}

void DisplayObject::setHeight(float h) {
    const Rect local = localBounds();
    if (local.h > 0.0f) {
        const float current = bounds().h;
        scaleY = current > 0.0f ? scaleY * (h / current) : h / local.h;
    }
}

void DisplayObject::setAdvancesTime(bool on) {
    // Repeating the same setting must not count the object twice.
    if (on != _advancesTime) {
        _advancesTime = on;
        addTimed(on ? 1 : -1);
    }
}

void DisplayObject::addTimed(std::int64_t delta) {
    // Counted even for a zero delta, since adding or removing an untimed child still changes a
    // list.
    ++_listChanges;
    if (delta == 0) {
        return;
    }
    for (DisplayObject* o = this; o != nullptr; o = o->_parent) {
        o->_timed = static_cast<std::uint32_t>(static_cast<std::int64_t>(o->_timed) + delta);
    }
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible || !touchable) {
        return nullptr;
    }
    return localBounds().contains(local) ? this : nullptr;
}

}  // namespace pf
