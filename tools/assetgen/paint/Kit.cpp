/*
 * Draws the shared pieces, mostly by setting a path on the canvas and painting it in layers, back
 * to front. A fill or stroke given a final true keeps its path, so the outline after it traces the
 * same edge. buttonBody returns the face rectangle, and handing it to buttonWords keeps the words
 * centred when the pressed face moves. Nothing is remembered between calls.
 */
#include "Kit.h"

#include <cmath>
#include <numbers>

namespace assetgen::kit {

using namespace palette;

Rect buttonBody(Canvas& c, bool down, Color body, double radius) {
    const double inset = 1.0;  // keeps the outline inside the picture
    const double w = c.width() - 2 * inset;
    // On a canvas 40 points high h is 36: the face spans 1 to 37 when up and 3 to 39 when pressed,
    // which is where the bottom edge lies in the up picture.
    const double h = c.height() - 2 * inset - kButtonLip;
    const double top = inset + (down ? kButtonLip : 0.0);
    const Color face = down ? body.darker(0.12) : body;
    if (!down) {
        // Bottom edge, visible under the face.
        c.roundedRect(inset, inset + kButtonLip, w, h, radius);
        c.fill(body.darker(0.35), true);
        c.outline();
    }
    c.roundedRect(inset, top, w, h, radius);
    c.fillLinear(0, top, 0, top + h,
                 {{0.0, face.lighter(0.25)}, {0.55, face}, {1.0, face.darker(0.12)}}, true);
    c.outline();
    // Soft highlight along the top left.
    c.roundedRect(inset + 3, top + 2, w * 0.55, std::max(2.0, h * 0.28), radius * 0.6);
    c.fill(white.withAlpha(down ? 0.18 : 0.32));
    return Rect{inset, top, w, h};
}

void buttonWords(Canvas& c, const Rect& face, const std::string& words, double size) {
    TextStyle style;
    style.face = TextFace::Bold;
    style.size = size;
    style.fill = white;
    style.outline = plum;
    style.outlineWidth = std::max(1.5, size * 0.16);
    c.textCentered(words, face.cx(), face.cy(), style);
}

void panel(Canvas& c, const Rect& r, double radius) {
    // Shadow first, offset down.
    c.roundedRect(r.x + 1, r.y + 4, r.w - 2, r.h - 5, radius);
    c.fill(plum.withAlpha(0.45));
    // Half of the 3-point border falls outside this path, so the 1.5 inset puts its outer edge on
    // r at the left, top and right. The bottom stops 4.5 points short of r, so the shadow shows
    // below it.
    c.roundedRect(r.x + 1.5, r.y + 1.5, r.w - 3, r.h - 6, radius);
    c.fillLinear(0, r.y, 0, r.y + r.h, {{0.0, white}, {1.0, cream}}, true);
    c.stroke(pinkStrong, 3.0, true);
    c.outline();
}

void orb(Canvas& c, double cx, double cy, double r) {
    const double body = r - 0.75;
    c.circle(cx, cy, body);
    // The small inner circle has to lie inside the outer one for the gradient to cover the whole
    // disc: its centre is about 0.53 body away and its radius is 0.1 body, well short of 1.
    c.fillRadial(cx - body * 0.35, cy - body * 0.4, body * 0.1, cx, cy, body,
                 {{0.0, orbLight.lighter(0.35)}, {0.55, orbLight}, {1.0, orbDark}}, true);
    c.outline();
    // Gloss on the upper left and a pink glint.
    c.ellipse(cx - body * 0.32, cy - body * 0.4, body * 0.38, body * 0.24);
    c.fill(white.withAlpha(0.85));
    c.circle(cx + body * 0.42, cy + body * 0.38, body * 0.12);
    c.fill(pinkLight.withAlpha(0.9));
}

void heart(Canvas& c, double cx, double cy, double width, Color body) {
    const double s = width / 2.0;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // Goes from the bottom tip up the left lobe to the notch, then back down the mirrored right
    // lobe. A cubic stays inside its control points, so those at 1.35 s only make the lobes bulge.
    cairo_move_to(cr, cx, cy + s * 0.85);
    cairo_curve_to(cr, cx - s * 1.35, cy - s * 0.05, cx - s * 0.9, cy - s * 1.05, cx,
                   cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.05, cx + s * 1.35, cy - s * 0.05, cx,
                   cy + s * 0.85);
    cairo_close_path(cr);
    c.fillRadial(cx - s * 0.4, cy - s * 0.45, s * 0.05, cx, cy, s * 1.2,
                 {{0.0, body.lighter(0.45)}, {0.5, body}, {1.0, body.darker(0.3)}}, true);
    c.outline();
    c.ellipse(cx - s * 0.45, cy - s * 0.4, s * 0.22, s * 0.14);
    c.fill(white.withAlpha(0.8));
}

void cell(Canvas& c, double cx, double cy, double r, Color body, double phase) {
    constexpr double kPi = std::numbers::pi;
    cairo_t* cr = c.cr();
    const int lumps = 7;
    const double body_r = r - 0.75;
    cairo_new_path(cr);
    const int steps = 56;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * kPi * i / steps;
        // The two waves turn opposite ways as phase grows, so the edge ripples instead of
        // spinning. Phase 1 would give the same shape as phase 0, so an animation loops without a
        // jump. wobble stays within 0.13, keeping rr between 0.75 and 1.01 of body_r.
        const double wobble =
            0.09 * std::sin(lumps * a + 2 * kPi * phase) + 0.04 * std::sin(3 * a - 2 * kPi * phase);
        const double rr = body_r * (0.88 + wobble);
        const double x = cx + rr * std::cos(a);
        const double y = cy + rr * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    c.fillRadial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r,
                 {{0.0, body.lighter(0.3)}, {0.6, body}, {1.0, body.darker(0.3)}}, true);
    c.outline();
    // Spots, darker, lower right.
    c.circle(cx + r * 0.42, cy + r * 0.35, r * 0.13);
    c.fill(body.darker(0.35));
    c.circle(cx - r * 0.45, cy + r * 0.42, r * 0.09);
    c.fill(body.darker(0.35));
    c.circle(cx + r * 0.1, cy - r * 0.55, r * 0.08);
    c.fill(body.darker(0.3));
    // Angry eyes: white with plum pupils under slanted brows.
    const double ex = r * 0.3;
    const double ey = cy - r * 0.08;
    const double er = std::max(1.0, r * 0.2);
    for (int side : {-1, 1}) {
        c.circle(cx + side * ex, ey, er);
        c.fill(white, true);
        c.stroke(plum, std::max(0.75, r * 0.06));
        c.circle(cx + side * ex + r * 0.04, ey + er * 0.25, er * 0.5);
        c.fill(plum);
        cairo_new_path(cr);
        // The inner end sits lower than the outer one, which makes the scowl: for r = 20, er is 4
        // and the brow falls from 5.6 points above the eye's centre to 3.
        cairo_move_to(cr, cx + side * (ex + er * 1.1), ey - er * 1.4);
        cairo_line_to(cr, cx + side * (ex - er * 0.9), ey - er * 0.75);
        c.stroke(plum, std::max(1.0, r * 0.12));
    }
    // Frown.
    cairo_new_path(cr);
    // Angles grow clockwise on screen because y points down, so this sweep passes over the top of
    // the circle and the mouth's corners turn down.
    cairo_arc(cr, cx, cy + r * 0.55, r * 0.22, kPi * 1.15, kPi * 1.85);
    c.stroke(plum, std::max(0.75, r * 0.08));
}

void titleWords(Canvas& c, const std::string& words, double cx, double cy, double size) {
    TextStyle style;
    style.face = TextFace::Bold;
    style.size = size;
    style.fill = white;
    style.outline = pinkStrong;
    style.outlineWidth = std::max(2.0, size * 0.22);
    style.shadow = plum;
    style.shadowDy = std::max(1.0, size * 0.08);
    c.textCentered(words, cx, cy, style);
}

}  // namespace assetgen::kit
