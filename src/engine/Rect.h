/*
 * A rectangle stored as its top-left corner and size, with y growing downward and the far edges
 * derived on demand.
 */
#pragma once

#include <algorithm>

#include "Point.h"

namespace pf {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    [[nodiscard]] float right() const { return x + w; }
    [[nodiscard]] float bottom() const { return y + h; }
    [[nodiscard]] bool empty() const { return w <= 0.0f || h <= 0.0f; }
    // Left and top edges are inside, right and bottom are not, so a point on the border shared by
    // two neighbours belongs to one of them.
    [[nodiscard]] bool contains(Point p) const {
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    /// The smallest rectangle holding both; an empty rectangle adds nothing.
    [[nodiscard]] Rect united(const Rect& o) const {
        if (empty()) {
            return o;
        }
        if (o.empty()) {
            return *this;
        }
        const float l = std::min(x, o.x);
        const float t = std::min(y, o.y);
        return Rect{l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    // Rectangles that are apart or merely touch give zero width and height, which empty()
    // recognises.
    [[nodiscard]] Rect intersected(const Rect& o) const {
        const float l = std::max(x, o.x);
        const float t = std::max(y, o.y);
        const float r = std::min(right(), o.right());
        const float b = std::min(bottom(), o.bottom());
        return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{l, t, 0.0f, 0.0f};
    }
};

}  // namespace pf
