#include "AcidArt.h"

#include <algorithm>
#include <cmath>

#include "HazardShapes.h"

namespace assetgen::art::hazards {

using namespace palette;

namespace {

/// Height of the acid surface at x: two slow waves travelling one wavelength per loop.
double surfaceY(double x, double width, double top, double phase, double amp) {
    return top + amp * std::sin(kTau * (2.0 * x / width - phase)) +
           amp * 0.5 * std::sin(kTau * (3.0 * x / width + phase) + 1.0);
}

/// Share of a bubble's cycle spent swelling; low enough that a 4-frame loop shows the pop.
constexpr double kPopAt = 0.7;

/// A bubble on the surface at (x, y): it swells over u in [0, kPopAt), then pops into a ring
/// and two droplets.
void surfaceBubble(Canvas& c, double x, double y, double maxR, double u) {
    cairo_t* cr = c.cr();
    if (u < kPopAt) {
        const double r = 0.8 + (maxR - 0.8) * (u / kPopAt);
        cairo_new_path(cr);
        cairo_arc(cr, x, y + r * 0.35, r, kPi, 2 * kPi);
        cairo_close_path(cr);
        c.fillRadial(
            x - r * 0.4, y - r * 0.3, 0.1, x, y, r * 1.2,
            {{0.0, white.withAlpha(0.9)}, {0.35, acidBright.lighter(0.45)}, {1.0, acidBright}},
            true);
        c.stroke(plum, 1.1);
        c.circle(x - r * 0.35, y - r * 0.25, std::max(0.35, r * 0.22));
        c.fill(white.withAlpha(0.9));
        return;
    }
    const double k = (u - kPopAt) / (1.0 - kPopAt);
    const double a = 1.0 - k * 0.6;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, maxR * (0.8 + 0.6 * k), kPi * 1.1, kPi * 1.9);
    c.stroke(acidBright.lighter(0.5).withAlpha(a), 0.9);
    for (int s : {-1, 1}) {
        c.circle(x + s * maxR * (0.9 + 0.8 * k), y - maxR * (0.9 + 0.5 * k) + 2.0 * k * k, 0.75);
        c.fill(acidBright.lighter(0.2).withAlpha(a), true);
        c.stroke(plum.withAlpha(a * 0.8), 0.5);
    }
}

/// One puff of vapour: soft edges, a lighter heart, no outline (it is a gas).
void vapourPuff(Canvas& c, double x, double y, double r, double alpha, double turn) {
    if (alpha <= 0.0) {
        return;
    }
    cairo_t* cr = c.cr();
    wobblyPath(cr, x, y, r, {{5, 0.07, turn}, {3, 0.05, -turn}});
    c.fillRadial(x - r * 0.3, y - r * 0.35, 0.0, x, y, r,
                 {{0.0, acidBright.lighter(0.15).withAlpha(alpha)},
                  {0.6, acidBright.darker(0.12).withAlpha(alpha * 0.8)},
                  {1.0, acidBright.darker(0.2).withAlpha(0.0)}});
}

}  // namespace

void paintAcidCloud(Canvas& c, int frame, int frameCount) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const double h = c.height();
    const double phase = frameCount > 0 ? double(frame) / frameCount : 0.0;
    const double poolTop = h - 17.0;  // surface line; the 21-point band is the pool
    const double cx = w / 2.0;

    // Vapour plume. Puffs sit a fixed step apart along the rise and each moves exactly one
    // step per loop, so the last frame leads into the first.
    constexpr int kPuffs = 9;
    const double rise = poolTop - 4.0;
    for (int k = kPuffs - 1; k >= 0; --k) {
        const double u = (k + phase) / kPuffs;
        const double y = poolTop + 4.0 - u * (rise + 6.0);  // starts behind the pool
        const double r = 10.0 + 14.0 * u;
        const double x = cx + 4.5 * std::sin(kTau * (u * 1.4 + 0.1));
        // Faint: the vapour is harmless, and must not outshine the pool that is not.
        const double alpha = 0.45 * std::pow(1.0 - u, 1.7) * (0.5 + 0.5 * ramp(u, 0.0, 0.1));
        vapourPuff(c, x, y, r, alpha, kTau * u * 2.0);
        // Wisps either side, spreading out as the plume rises.
        const double spread = r * (0.55 + 0.45 * u);
        vapourPuff(c, x - spread, y + r * 0.35, r * 0.5, alpha * 0.75, -kTau * u);
        vapourPuff(c, x + spread, y + r * 0.25, r * 0.5, alpha * 0.75, kTau * u);
    }
    // Bubbles rising through the vapour on two snaking paths, a step per loop as well.
    for (int path = 0; path < 2; ++path) {
        constexpr int kBubbles = 4;
        for (int k = 0; k < kBubbles; ++k) {
            const double u = (k + phase + path * 0.5) / kBubbles;
            const double y = poolTop - 4.0 - u * 115.0;
            const double side = path == 0 ? -1.0 : 1.0;
            const double x = cx + side * (8.0 + 6.0 * std::sin(kTau * (u * 1.3 + path * 0.4)));
            const double r = 1.2 + 1.6 * u;
            const double a = (1.0 - u) * ramp(u, 0.0, 0.1);
            if (a <= 0.0) {
                continue;
            }
            c.circle(x, y, r);
            c.fill(acidBright.lighter(0.6).withAlpha(0.35 * a), true);
            c.stroke(acidDark.withAlpha(0.75 * a), 0.7);
            c.circle(x - r * 0.35, y - r * 0.35, r * 0.3);
            c.fill(white.withAlpha(0.85 * a));
        }
    }

    // A steady haze just over the surface, where the plume leaves the pool.
    c.save();
    cairo_translate(cr, cx, poolTop - 2.0);
    cairo_scale(cr, 1.0, 0.3);
    c.circle(0, 0, w * 0.45);
    c.fillRadial(0, 0, 0.0, 0, 0, w * 0.45,
                 {{0.0, acidBright.withAlpha(0.45)}, {1.0, acidBright.withAlpha(0.0)}});
    c.restore();

    // The pool: a low mound of acid whose surface rolls.
    const double amp = 0.9;
    cairo_new_path(cr);
    cairo_move_to(cr, 1.0, h + 1.0);
    cairo_curve_to(cr, 0.8, poolTop + 6.0, 1.5, surfaceY(3.5, w, poolTop, phase, amp) + 1.5, 4.0,
                   surfaceY(4.0, w, poolTop, phase, amp));
    for (double x = 4.0; x <= w - 4.0; x += 1.0) {
        cairo_line_to(cr, x, surfaceY(x, w, poolTop, phase, amp));
    }
    cairo_curve_to(cr, w - 1.5, surfaceY(w - 3.5, w, poolTop, phase, amp) + 1.5, w - 0.8,
                   poolTop + 6.0, w - 1.0, h + 1.0);
    cairo_close_path(cr);
    c.fillLinear(0, poolTop - 1.0, 0, h,
                 {{0.0, acidBright.lighter(0.35)}, {0.3, acidBright}, {1.0, acidDark}}, true);
    c.outline();

    // A lighter film just under the surface, and darker sludge deeper down.
    cairo_new_path(cr);
    for (double x = 6.0; x <= w * 0.6; x += 1.0) {
        const double y = surfaceY(x, w, poolTop, phase, amp) + 2.2;
        x == 6.0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    c.stroke(white.withAlpha(0.5), 1.1);
    static constexpr double kSludge[][3] = {{12, 10, 3.0}, {34, 12, 4.0}, {52, 9.5, 2.6}};
    for (const auto& s : kSludge) {
        c.ellipse(s[0] + 1.5 * std::sin(kTau * (phase + s[0] / w)), poolTop + s[1], s[2],
                  s[2] * 0.45);
        c.fill(acidDark.withAlpha(0.45));
    }
    // Rings of bubbles inside the pool, rising a little and fading before they start over.
    static constexpr double kInside[][3] = {{20, 7.5, 1.3}, {44, 6.0, 1.0}, {58, 11.0, 1.1}};
    for (const auto& b : kInside) {
        const double u = wrap01(phase + b[0] / w);
        c.circle(b[0], poolTop + b[1] - 2.0 * u, b[2]);
        c.stroke(acidBright.lighter(0.6).withAlpha(0.9 * (1.0 - u)), 0.6);
    }

    // Bubbles on the surface, each on its own offset of the loop.
    static constexpr double kSurface[][3] = {
        {15.0, 3.8, 0.0}, {33.0, 5.0, 0.34}, {51.0, 3.6, 0.67}};
    for (const auto& b : kSurface) {
        surfaceBubble(c, b[0], surfaceY(b[0], w, poolTop, phase, amp), b[1], wrap01(phase + b[2]));
    }
}

void paintStageAcid(Canvas& c, int frame, int frameCount) {
    cairo_t* cr = c.cr();
    const double phase = frameCount > 0 ? double(frame) / frameCount : 0.0;
    const double bw = 76.0;  // the slime's body
    const double top = 4.0;
    const double bottom = 14.5;

    // Glow cast under the hovering slime, light coming from it.
    for (int i = 0; i < 4; ++i) {
        const double grow = i * 1.1;
        c.ellipse(bw / 2.0 + 1.5, bottom + 1.5, bw / 2.0 + grow - 2.0, 2.6 + grow * 0.5);
        c.fill(acidBright.withAlpha(0.16 - i * 0.03));
    }

    // Two drips hanging under it, stretching and shrinking.
    static constexpr double kDrips[][2] = {{22.0, 0.0}, {53.0, 0.5}};
    for (const auto& d : kDrips) {
        const double s = 0.5 + 0.5 * std::sin(kTau * (phase + d[1]));
        const double len = 2.0 + 2.4 * s;
        cairo_new_path(cr);
        cairo_move_to(cr, d[0] - 2.2, bottom - 1.0);
        cairo_curve_to(cr, d[0] - 1.2, bottom + len * 0.5, d[0] - 1.6, bottom + len, d[0],
                       bottom + len + 0.6);
        cairo_curve_to(cr, d[0] + 1.6, bottom + len, d[0] + 1.2, bottom + len * 0.5, d[0] + 2.2,
                       bottom - 1.0);
        cairo_close_path(cr);
        c.fillLinear(0, bottom, 0, bottom + len, {{0.0, acidDark.lighter(0.1)}, {1.0, acidDark}},
                     true);
        c.outline();
    }

    // The slime: rounded ends, rolling top, a softly sagging underside.
    cairo_new_path(cr);
    cairo_move_to(cr, 6.0, bottom);
    for (double x = 6.0; x <= bw - 6.0; x += 1.0) {
        cairo_line_to(cr, x, bottom + 0.7 * std::sin(kTau * (x / bw * 1.5 + phase)));
    }
    cairo_curve_to(cr, bw - 1.5, bottom, bw - 0.8, top + 4.0, bw - 5.5, top + 0.8);
    for (double x = bw - 6.0; x >= 6.0; x -= 1.0) {
        const double y = top + 1.0 + 0.9 * std::sin(kTau * (2.0 * x / bw - phase)) +
                         0.4 * std::sin(kTau * (3.0 * x / bw + phase));
        cairo_line_to(cr, x, y);
    }
    cairo_curve_to(cr, 1.0, top + 1.5, 0.8, bottom - 1.0, 6.0, bottom);
    cairo_close_path(cr);
    c.fillLinear(0, top, 0, bottom,
                 {{0.0, acidBright.lighter(0.4)}, {0.45, acidBright}, {1.0, acidDark.lighter(0.2)}},
                 true);
    c.outline();
    // Shine along the top left and blotches of sludge.
    c.roundedRect(7.0, top + 2.8, 22.0, 1.3, 0.65);
    c.fill(white.withAlpha(0.6));
    static constexpr double kBlots[][3] = {{38.0, 10.5, 3.0}, {62.0, 9.5, 2.2}, {15.0, 10.8, 1.8}};
    for (const auto& b : kBlots) {
        c.ellipse(b[0], b[1], b[2], b[2] * 0.5);
        c.fill(acidDark.withAlpha(0.4));
    }

    // Bubbles swelling and popping, each on its own offset of the loop.
    static constexpr double kBubbles[][3] = {{18.0, 2.6, 0.0}, {42.0, 3.2, 0.5}, {63.0, 2.4, 0.25}};
    for (const auto& b : kBubbles) {
        const double y = top + 1.0 + 0.9 * std::sin(kTau * (2.0 * b[0] / bw - phase)) +
                         0.4 * std::sin(kTau * (3.0 * b[0] / bw + phase));
        surfaceBubble(c, b[0], y + 0.6, b[1], wrap01(phase + b[2]));
    }
}

}  // namespace assetgen::art::hazards
