#pragma once

#include <cmath>

#include "Point.h"
#include "Rect.h"

namespace pf {

/// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    /// The transform of a display object: pivot, scale, rotation (radians), translation.
    static Affine of(float x, float y, float scaleX, float scaleY, float rotation, float pivotX,
                     float pivotY) {
        // Most objects never turn: cos(±0) is 1 and sin(±0) is ±0 exactly, so the unturned
        // case skips both calls and gives the same bits.
        const bool turned = rotation != 0.0f;
        const float cs = turned ? std::cos(rotation) : 1.0f;
        const float sn = turned ? std::sin(rotation) : rotation;
        Affine m;
        m.a = cs * scaleX;
        m.b = sn * scaleX;
        m.c = -sn * scaleY;
        m.d = cs * scaleY;
        m.tx = x - (m.a * pivotX + m.c * pivotY);
        m.ty = y - (m.b * pivotX + m.d * pivotY);
        return m;
    }

    /// This transform applied after `inner` (parent * child).
    [[nodiscard]] Affine operator*(const Affine& inner) const {
        Affine m;
        m.a = a * inner.a + c * inner.b;
        m.b = b * inner.a + d * inner.b;
        m.c = a * inner.c + c * inner.d;
        m.d = b * inner.c + d * inner.d;
        m.tx = a * inner.tx + c * inner.ty + tx;
        m.ty = b * inner.tx + d * inner.ty + ty;
        return m;
    }

    [[nodiscard]] Point apply(Point p) const {
        return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }

    /// The inverse; a transform that cannot be inverted (a zero scale) gives a far-away
    /// point for everything, so nothing is hit.
    [[nodiscard]] Affine inverted() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) {
            Affine far;
            far.a = far.d = 0.0f;
            far.tx = far.ty = -1e30f;
            return far;
        }
        Affine m;
        m.a = d / det;
        m.b = -b / det;
        m.c = -c / det;
        m.d = a / det;
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }

    /// No rotation or skew: the image can be drawn as a plain scaled rectangle.
    [[nodiscard]] bool axisAligned() const { return b == 0.0f && c == 0.0f; }

    /// Bounds of a transformed rectangle.
    [[nodiscard]] Rect applyBounds(const Rect& r) const {
        const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                            apply({r.right(), r.bottom()})};
        float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const Point& q : p) {
            l = std::fmin(l, q.x);
            t = std::fmin(t, q.y);
            rr = std::fmax(rr, q.x);
            bb = std::fmax(bb, q.y);
        }
        return Rect{l, t, rr - l, bb - t};
    }
};

}  // namespace pf
