/*
 * Supplies the drawing vocabulary for the hero's parts. polygon, ribbon and star add a closed
 * outline to the current path, and shade, flat or clipped then use that path up. line, tube, gloss
 * and eye start a fresh path of their own, so calling one while an outline is still being built
 * throws that outline away.
 */
#include "HeroPen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen::art::hero {

using namespace palette;

// Opens a new sub-path without clearing what is already there, so leftover geometry would be
// painted along with the polygon. An empty list adds nothing.
void polygon(Canvas& c, std::initializer_list<Pt> pts) {
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    bool first = true;
    for (const Pt& p : pts) {
        if (first) {
            cairo_move_to(cr, p.x, p.y);
            first = false;
        } else {
            cairo_line_to(cr, p.x, p.y);
        }
    }
    cairo_close_path(cr);
}

namespace {

// The four weights sum to 1, so t = 0 gives p0 and t = 1 gives p3; at 0.5 they are 0.125, 0.375,
// 0.375 and 0.125.
Pt bezier(Pt p0, Pt p1, Pt p2, Pt p3, double t) {
    const double u = 1.0 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double d = 3 * u * t * t;
    const double e = t * t * t;
    return Pt{a * p0.x + b * p1.x + d * p2.x + e * p3.x, a * p0.y + b * p1.y + d * p2.y + e * p3.y};
}

}  // namespace

void ribbon(Canvas& c, Pt p0, Pt p1, Pt p2, Pt p3, double w0, double w1, double fork) {
    constexpr int kSteps = 16;
    std::vector<Pt> left;
    std::vector<Pt> right;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const Pt p = bezier(p0, p1, p2, p3, t);
        // The direction comes from points just after and just before t; clamping makes it
        // one-sided at the two ends.
        const Pt q = bezier(p0, p1, p2, p3, std::min(1.0, t + 0.01));
        const Pt o = bezier(p0, p1, p2, p3, std::max(0.0, t - 0.01));
        double dx = q.x - o.x;
        double dy = q.y - o.y;
        // Avoids dividing by zero where the two points coincide.
        const double len = std::max(1e-9, std::hypot(dx, dy));
        dx /= len;
        dy /= len;
        // Width changes evenly along t: from 2.8 to 2.2, the middle is 2.5 wide, so half is 1.25.
        const double half = (w0 + (w1 - w0) * t) / 2.0;
        left.push_back(Pt{p.x - dy * half, p.y + dx * half});
        right.push_back(Pt{p.x + dy * half, p.y - dx * half});
    }
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left.front().x, left.front().y);
    for (const Pt& p : left) {
        cairo_line_to(cr, p.x, p.y);
    }
    if (fork > 0) {
        // Notch back along the band's direction at its far end.
        const Pt end = p3;
        const Pt before = bezier(p0, p1, p2, p3, 0.97);
        const double len = std::max(1e-9, std::hypot(end.x - before.x, end.y - before.y));
        cairo_line_to(cr, end.x - (end.x - before.x) / len * fork,
                      end.y - (end.y - before.y) / len * fork);
    }
    // The second edge is walked backwards so the outline goes round the band instead of crossing
    // it.
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        cairo_line_to(cr, it->x, it->y);
    }
    cairo_close_path(cr);
}

void star(Canvas& c, double cx, double cy, double r, double turn) {
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, since y grows downwards, and steps 36 degrees; `turn` is in radians
        // and tilts clockwise.
        const double a = -std::numbers::pi / 2 + turn + i * std::numbers::pi / 5;
        const double rr = (i % 2 == 0) ? r : r * 0.45;
        if (i == 0) {
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        } else {
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void shade(Canvas& c, double cx, double cy, double r, Color base) {
    // The highlight sits up and to the left of the centre. r sizes the gradient alone and does not
    // change the shape.
    c.fillRadial(cx - r * 0.45, cy - r * 0.5, r * 0.05, cx - r * 0.1, cy - r * 0.1, r * 1.25,
                 {{0.0, base.lighter(0.38)}, {0.5, base}, {1.0, base.darker(0.2)}}, true);
    c.outline();
}

void flat(Canvas& c, Color base, double width) {
    if (width > 0) {
        c.fill(base, true);
        c.stroke(plum, width);
    } else {
        c.fill(base);
    }
}

void line(Canvas& c, Pt a, Pt b, Color color, double width) {
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), a.x, a.y);
    cairo_line_to(c.cr(), b.x, b.y);
    c.stroke(color, width);
}

void tube(Canvas& c, Pt a, Pt b, Color color, double width) {
    line(c, a, b, plum, width);
    // Leaves a plum edge of 1 on each side; the floor of 0.3 keeps a core visible in thin tubes,
    // such as width 2.2.
    line(c, a, b, color, std::max(0.3, width - 2.0));
}

void gloss(Canvas& c, double cx, double cy, double rx, double ry, double alpha) {
    cairo_new_path(c.cr());
    c.ellipse(cx, cy, rx, ry);
    c.fill(white.withAlpha(alpha));
}

void clipped(Canvas& c, const std::function<void()>& draw) {
    c.save();
    cairo_clip(c.cr());
    cairo_new_path(c.cr());
    draw();
    // Lifts the clip again, so later drawing is not cut off.
    c.restore();
}

void eye(Canvas& c, Pt at, double rx, double ry) {
    cairo_new_path(c.cr());
    c.ellipse(at.x, at.y, rx, ry);
    flat(c, white, 1.0);
    cairo_new_path(c.cr());
    // Shifted right for the gaze, yet still inside the white: its right edge lies at 0.3 + 0.62 =
    // 0.92 of rx.
    c.ellipse(at.x + rx * 0.3, at.y + ry * 0.12, rx * 0.62, ry * 0.62);
    c.fill(plum);
    gloss(c, at.x + rx * 0.1, at.y - ry * 0.22, rx * 0.26, ry * 0.22, 1.0);
}

}  // namespace assetgen::art::hero
