/*
 * Builds the small shapes of the card previews directly on the canvas's cairo context. Several
 * shapes made of overlapping parts share one method: a lambda lays the whole path, a wide plum
 * stroke uses it up, and the lambda lays it again for a fill that covers the stroke's inner half
 * and the seams between the parts. That order matters, since stroking last would draw lines across
 * the inside. Positions come from the arguments, and highlights go on after the body.
 */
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
    // Two puffs reach exactly the full height (0.56 + 0.44 and 0.62 + 0.38 are both 1), and none
    // dips below the base, so the rounded bar under them keeps the bottom flat.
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
    // Twice the line width, because the fill hides the inner half: a line of 1.5 strokes 3 points
    // and leaves 1.5 showing outside the cloud.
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
    // Both control points are the same spot near the centre, which pulls each side inwards and
    // leaves sharp points. For r = 10 that spot is 2.2 points off the centre on each axis.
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
        // The first ray points straight up. Each ray covers half a step, so rays and gaps are
        // equally wide: 12 rays give a step of 30 degrees and rays of 15.
        const double a = i * step - kPi / 2;
        cairo_move_to(cr, cx, cy);
        // With a current point already set, cairo_arc first draws a line to the start of the arc;
        // that line and the closing one form the wedge's sides.
        cairo_arc(cr, cx, cy, r, a - step * 0.25, a + step * 0.25);
        cairo_close_path(cr);
    }
    c.fillRadial(cx, cy, 0, cx, cy, r, {{0.0, color}, {1.0, color.withAlpha(color.a * 0.25)}});
}

void ribbon(Canvas& c, double cx, double top, double height) {
    cairo_t* cr = c.cr();
    // The shape is laid out on a grid 18 units high. For a height of 20, s is about 1.11, so the
    // strands cross about 10.6 points below the top and the tails end at about 18.3. The 1.5-unit
    // margins leave room for most of the band's half width.
    const double s = height / 18.0;
    const double cross = top + 9.5 * s;
    const double bottom = top + height - 1.5 * s;
    auto loopAndLeftTail = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 5.0 * s, bottom);
        cairo_line_to(cr, cx, cross);
        cairo_curve_to(cr, cx - 4.5 * s, cross - 4.5 * s, cx - 4.0 * s, top + 1.5 * s, cx,
                       top + 1.5 * s);
        cairo_curve_to(cr, cx + 4.0 * s, top + 1.5 * s, cx + 4.5 * s, cross - 4.5 * s, cx, cross);
    };
    auto rightTail = [&] {
        cairo_new_path(cr);
        // Starts a little above the crossing so that this strand overlaps the loop and no gap
        // shows where they meet.
        cairo_move_to(cr, cx + 0.9 * s, cross - 1.3 * s);
        cairo_line_to(cr, cx - 5.0 * s, bottom);
    };
    // Flat caps end the plum and pink strokes at the same place, so the tails look cut straight.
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
    // The gloss gets round ends. There is no save around these cap changes, so the caller's cap is
    // not put back.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 2.6 * s, cross - 3.5 * s);
    cairo_curve_to(cr, cx - 2.8 * s, top + 4.0 * s, cx - 1.5 * s, top + 3.0 * s, cx - 0.5 * s,
                   top + 3.0 * s);
    c.stroke(white.withAlpha(0.7), 0.9 * s);
}

void blockArrow(Canvas& c, double cx, double tipY, double baseY, double width, Color body) {
    const double dir = baseY > tipY ? 1.0 : -1.0;  // from the tip towards the base
    const double length = std::abs(baseY - tipY);
    const double half = width / 2.0;
    const double shaft = width * 0.25;
    // dir lets one path serve both directions. With the tip at 10 and the base at 60 the neck is
    // at 34; swapped, it is at 36, still 24 points from the tip.
    const double neck = tipY + dir * length * 0.48;
    cairo_t* cr = c.cr();
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, tipY);
        cairo_line_to(cr, cx + half, neck);
        cairo_line_to(cr, cx + shaft, neck);
        cairo_line_to(cr, cx + shaft, baseY);
        cairo_line_to(cr, cx - shaft, baseY);
        cairo_line_to(cr, cx - shaft, neck);
        cairo_line_to(cr, cx - half, neck);
        cairo_close_path(cr);
    };
    path();
    c.stroke(plum, 3.0);
    path();
    // The gradient runs across the arrow, so the light stays on the left whether it points up or
    // down.
    c.fillLinear(cx - half, 0, cx + half, 0,
                 {{0.0, body.lighter(0.3)}, {0.45, body}, {1.0, body.darker(0.22)}});
    // Light from the top left: a bright edge along the head's left slope and the shaft.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 1.0, tipY + dir * 3.5);
    cairo_line_to(cr, cx - half + 4.5, neck - dir * 1.8);
    cairo_move_to(cr, cx - shaft + 2.2, neck + dir * 2.5);
    cairo_line_to(cr, cx - shaft + 2.2, baseY - dir * 3.0);
    c.stroke(white.withAlpha(0.6), 1.6);
}

void streak(Canvas& c, double x0, double y0, double x1, double y1, double width, Color color) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double len = std::hypot(dx, dy);
    // A streak without length has no direction, and the division by len below would fail.
    if (len <= 0.0) {
        return;
    }
    // Half the width at right angles to the motion: from (0, 0) to (10, 0) with width 4 this is
    // (0, 2), so the start edges lie 2 points either side.
    const double nx = -dy / len * width / 2.0;
    const double ny = dx / len * width / 2.0;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + nx, y0 + ny);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x0 - nx, y0 - ny);
    cairo_arc(cr, x0, y0, width / 2.0, std::atan2(-ny, -nx), std::atan2(-ny, -nx) + kPi);
    cairo_close_path(cr);
    c.fillLinear(x0, y0, x1, y1, {{0.0, color}, {1.0, color.withAlpha(0.0)}});
}

void wing(Canvas& c, double x, double y, double size, int side) {
    cairo_t* cr = c.cr();
    const double s = side >= 0 ? 1.0 : -1.0;
    auto path = [&] {
        cairo_new_path(cr);
        // Three feathers, longest on top, fanning out and down from the root.
        struct Feather {
            double len, drop, thick;
        };
        // Fractions of size; a negative drop puts the tip above the root. For size 20 on the
        // right, the first feather ends 20 points out and 8.4 up.
        constexpr Feather feathers[] = {
            {1.0, -0.42, 0.26}, {0.82, -0.08, 0.24}, {0.62, 0.24, 0.22}};
        for (const Feather& f : feathers) {
            // s mirrors only the x offsets, so left and right wings match feather for feather.
            const double tx = x + s * f.len * size;
            const double ty = y + f.drop * size;
            const double t = f.thick * size;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x, y - t * 0.5);
            cairo_curve_to(cr, x + s * size * 0.35, ty - t * 1.1, tx - s * t * 0.6, ty - t * 0.7,
                           tx, ty);
            cairo_curve_to(cr, tx - s * t * 0.3, ty + t * 0.7, x + s * size * 0.3, ty + t * 1.0, x,
                           y + t * 0.6);
            cairo_close_path(cr);
        }
    };
    path();
    c.stroke(plum, 3.0);
    path();
    c.fillLinear(x, y - size * 0.5, x, y + size * 0.4,
                 {{0.0, white}, {0.6, cream}, {1.0, pinkLight.mix(white, 0.3)}});
}

}  // namespace assetgen::art::cards
