#include "CardPieces.h"

#include <cmath>
#include <numbers>

namespace assetgen::art::cards {

using namespace palette;

namespace {
constexpr double kPi = std::numbers::pi;
}

void pinkSky(Canvas& c, double w, double h) {
    cairo_new_path(c.cr());
    cairo_rectangle(c.cr(), 0, 0, w, h);
    c.fillLinear(0, 0, 0, h,
                 {{0.0, skyTop.mix(pinkLight, 0.35)},
                  {0.55, skyHorizon},
                  {1.0, skyHorizon.mix(skyBlueHint, 0.7)}});
}

void puffCloud(Canvas& c, double cx, double baseY, double w, double h, Color top, Color bottom,
               double line) {
    struct Puff {
        double dx, dy, r;  // dx in widths, dy and r in heights
    };
    constexpr Puff puffs[] = {
        {-0.30, -0.34, 0.32}, {-0.08, -0.56, 0.44}, {0.17, -0.62, 0.38}, {0.34, -0.34, 0.30}};
    auto path = [&] {
        cairo_new_path(c.cr());
        for (const Puff& p : puffs) {
            c.circle(cx + p.dx * w, baseY + p.dy * h, p.r * h);
        }
        c.roundedRect(cx - 0.46 * w, baseY - 0.46 * h, 0.92 * w, 0.46 * h, 0.23 * h);
    };
    path();
    c.stroke(plum, 2 * line);
    path();
    c.fillLinear(0, baseY - h, 0, baseY, {{0.0, top}, {0.45, top}, {1.0, bottom}});
    // Light from the top left.
    c.ellipse(cx - 0.12 * w, baseY - 0.72 * h, 0.14 * w, 0.1 * h);
    c.fill(white.withAlpha(0.75));
}

void sparkle(Canvas& c, double cx, double cy, double r, Color color) {
    cairo_t* cr = c.cr();
    const double k = r * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
    c.fill(color);
}

void plusMark(Canvas& c, double cx, double cy, double size, Color body) {
    const double arm = size * 0.38;
    const double half = size / 2.0;
    auto path = [&] {
        cairo_new_path(c.cr());
        c.roundedRect(cx - half, cy - arm / 2, size, arm, arm * 0.35);
        c.roundedRect(cx - arm / 2, cy - half, arm, size, arm * 0.35);
    };
    path();
    c.stroke(plum, 3.0);
    path();
    c.fillLinear(cx - half, cy - half, cx + half, cy + half,
                 {{0.0, body.lighter(0.35)}, {0.5, body}, {1.0, body.darker(0.2)}});
    c.roundedRect(cx - arm / 2 + 0.8, cy - half + 0.8, arm * 0.35, size * 0.3, arm * 0.2);
    c.fill(white.withAlpha(0.6));
}

void sunburst(Canvas& c, double cx, double cy, double r, int rays, Color color) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    const double step = 2 * kPi / rays;
    for (int i = 0; i < rays; ++i) {
        const double a = i * step - kPi / 2;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - step * 0.25, a + step * 0.25);
        cairo_close_path(cr);
    }
    c.fillRadial(cx, cy, 0, cx, cy, r, {{0.0, color}, {1.0, color.withAlpha(color.a * 0.25)}});
}

void ribbon(Canvas& c, double cx, double top, double height) {
    cairo_t* cr = c.cr();
    const double s = height / 18.0;
    const double cross = top + 9.5 * s;
    const double bottom = top + height - 1.5 * s;
    auto loopAndLeftTail = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 5.0 * s, bottom);
        cairo_line_to(cr, cx, cross);
        cairo_curve_to(cr, cx - 4.5 * s, cross - 4.5 * s, cx - 4.0 * s, top + 1.5 * s, cx,
                       top + 1.5 * s);
        cairo_curve_to(cr, cx + 4.0 * s, top + 1.5 * s, cx + 4.5 * s, cross - 4.5 * s, cx,
                       cross);
    };
    auto rightTail = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 0.9 * s, cross - 1.3 * s);
        cairo_line_to(cr, cx - 5.0 * s, bottom);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    loopAndLeftTail();
    c.stroke(plum, 3.2 * s + 1.5);
    loopAndLeftTail();
    c.stroke(pinkStrong, 3.2 * s);
    // The tail that crosses over the other one is drawn last, outline and all.
    rightTail();
    c.stroke(plum, 3.2 * s + 1.5);
    rightTail();
    c.stroke(pinkStrong, 3.2 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 2.6 * s, cross - 3.5 * s);
    cairo_curve_to(cr, cx - 2.8 * s, top + 4.0 * s, cx - 1.5 * s, top + 3.0 * s, cx - 0.5 * s,
                   top + 3.0 * s);
    c.stroke(white.withAlpha(0.7), 0.9 * s);
}

}  // namespace assetgen::art::cards
