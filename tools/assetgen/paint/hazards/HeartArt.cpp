/*
 * Paints the red heart and the round badge that goes with it. The heart is one outline scaled to a
 * box, then lit with a gradient, a rim light and gloss. The badge is layered from back to front:
 * shadow, ring, pale face, clipped rays, gloss, sparkles, and last the price pill with its orb and
 * text. Its circles follow the canvas size, while the pill, sparkles and heart offset are fixed in
 * points, so a different canvas size shifts their proportions.
 */
#include "HeartArt.h"

#include <algorithm>
#include <cmath>

#include "HazardShapes.h"
#include "OrbArt.h"

namespace assetgen::art::hazards {

using namespace palette;

namespace {

const Color kHeartRed = rocketNose.mix(pinkStrong, 0.3);

/// Heart outline in the unit box, mapped onto (x, y, w, h).
void heartPath(cairo_t* cr, double x, double y, double w, double h) {
    auto px = [&](double u) { return x + u * w; };
    auto py = [&](double v) { return y + v * h; };
    cairo_new_path(cr);
    // Runs from the bottom tip up the left side, over the lobe into the notch at v = 0.19, then
    // back mirrored about u = 0.5; a control point moved on one side needs its twin moved too.
    cairo_move_to(cr, px(0.5), py(0.98));
    cairo_curve_to(cr, px(0.3), py(0.8), px(0.0), py(0.62), px(0.0), py(0.32));
    cairo_curve_to(cr, px(0.0), py(0.1), px(0.16), py(0.0), px(0.28), py(0.0));
    cairo_curve_to(cr, px(0.4), py(0.0), px(0.47), py(0.07), px(0.5), py(0.19));
    cairo_curve_to(cr, px(0.53), py(0.07), px(0.6), py(0.0), px(0.72), py(0.0));
    cairo_curve_to(cr, px(0.84), py(0.0), px(1.0), py(0.1), px(1.0), py(0.32));
    cairo_curve_to(cr, px(1.0), py(0.62), px(0.7), py(0.8), px(0.5), py(0.98));
    cairo_close_path(cr);
}

}  // namespace

void drawRedHeart(Canvas& c, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    const double in = 0.75;  // keeps the outline inside the box
    const double bx = x + in;
    const double by = y + in;
    const double bw = w - 2 * in;
    const double bh = h - 2 * in;
    heartPath(cr, bx, by, bw, bh);
    c.fillRadial(bx + bw * 0.3, by + bh * 0.28, bw * 0.02, bx + bw * 0.5, by + bh * 0.45, bw * 0.62,
                 {{0.0, kHeartRed.lighter(0.45)}, {0.5, kHeartRed}, {1.0, kHeartRed.darker(0.3)}},
                 true);
    c.outline();
    // Reflected light along the lower right.
    cairo_new_path(cr);
    cairo_move_to(cr, bx + bw * 0.88, by + bh * 0.42);
    cairo_curve_to(cr, bx + bw * 0.84, by + bh * 0.6, bx + bw * 0.7, by + bh * 0.72, bx + bw * 0.58,
                   by + bh * 0.82);
    c.stroke(pinkLight.withAlpha(0.55), std::max(1.0, bw * 0.05));
    // Gloss on the left lobe and a small glint on the right one.
    c.save();
    cairo_translate(cr, bx + bw * 0.25, by + bh * 0.22);
    cairo_rotate(cr, -0.6);
    c.ellipse(0, 0, bw * 0.13, bh * 0.075);
    c.restore();
    c.fill(white.withAlpha(0.9));
    c.circle(bx + bw * 0.72, by + bh * 0.17, bw * 0.035);
    c.fill(white.withAlpha(0.8));
}

void paintLifeHeart(Canvas& c) {
    drawRedHeart(c, 0, 0, c.width(), c.height());
}

void paintLifeBadge(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0;
    const double cy = c.height() / 2.0;
    // The point held back takes the shadow, whose lower edge is cy + 1.5 + r - 0.5 = cy + r + 1,
    // right at the edge of a square canvas.
    const double r = std::min(cx, cy) - 1.0;
    // Where the heart sits (its container offset), so the rays come from behind it.
    const double hx = cx - 2.0;
    const double hy = cy - 13.0;

    // Body: a pink ring round a pale face.
    c.circle(cx, cy + 1.5, r - 0.5);
    c.fill(plum.withAlpha(0.35));
    c.circle(cx, cy, r - 0.75);
    c.fillLinear(0, cy - r, 0, cy + r,
                 {{0.0, pinkMid.lighter(0.2)}, {0.5, pinkStrong}, {1.0, pinkDeep}}, true);
    c.outline();
    const double inner = r - 6.5;
    c.circle(cx, cy, inner);
    c.fillRadial(hx, hy, 2.0, cx, cy, inner * 1.1, {{0.0, white}, {0.55, cream}, {1.0, pinkLight}},
                 true);
    c.stroke(pinkDeep.withAlpha(0.8), 1.0);

    // Soft rays behind the heart, clipped to the face.
    c.save();
    c.circle(cx, cy, inner - 0.5);
    // The clip cuts all later drawing until the restore, so the gloss, sparkles and pill have to
    // come after that.
    cairo_clip(cr);
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const double a0 = kTau * i / kRays;
        // Each of the 12 sectors spans 30 degrees and the ray fills the first half, 15 degrees.
        const double a1 = a0 + kTau / kRays * 0.5;
        cairo_new_path(cr);
        cairo_move_to(cr, hx, hy);
        // The far edge at 80 points lies beyond the fade, which is fully clear from 44 on, so it
        // does not show.
        cairo_line_to(cr, hx + 80 * std::cos(a0), hy + 80 * std::sin(a0));
        cairo_line_to(cr, hx + 80 * std::cos(a1), hy + 80 * std::sin(a1));
        cairo_close_path(cr);
        c.fillRadial(hx, hy, 4.0, hx, hy, 44.0,
                     {{0.0, pinkLight.withAlpha(0.75)}, {1.0, pinkLight.withAlpha(0.0)}});
    }
    c.restore();

    // Gloss on the ring's upper left.
    cairo_new_path(cr);
    // Radius r - 3.6 is about the middle of the visible ring, between r - 6.5 and r - 0.75.
    cairo_arc(cr, cx, cy, r - 3.6, kPi * 1.08, kPi * 1.42);
    c.stroke(white.withAlpha(0.6), 2.0);

    // Sparkles round the heart.
    static constexpr double kSparkles[][3] = {{-24, -14, 3.2}, {22, -20, 2.6}, {25, 2, 2.0}};
    // Each entry is an offset from the heart's centre and a half size.
    for (const auto& s : kSparkles) {
        sparklePath(cr, hx + s[0], hy + s[1], s[2]);
        c.fill(white, true);
        c.stroke(pinkStrong, 0.7);
    }

    // Price tag: an orb and "1000" on a deep pink pill.
    const double pw = 52.0;
    const double ph = 17.0;
    const double px = cx - pw / 2.0;
    const double py = cy + 17.0;
    c.roundedRect(px, py + 1.5, pw, ph, ph / 2.0);
    c.fill(plum.withAlpha(0.4));
    c.roundedRect(px, py, pw, ph, ph / 2.0);
    c.fillLinear(0, py, 0, py + ph, {{0.0, pinkStrong.lighter(0.15)}, {1.0, pinkDeep}}, true);
    c.outline();
    c.roundedRect(px + 4.0, py + 2.0, pw - 8.0, 3.0, 1.5);
    c.fill(white.withAlpha(0.3));
    drawOrb(c, px + 9.0, py + ph / 2.0, 6.5);
    TextStyle style;
    style.face = TextFace::Bold;
    style.size = 13.0;
    style.fill = white;
    style.outline = plum;
    style.outlineWidth = 2.5;
    // Centres the text in the space right of the orb: the orb ends at 9 + 6.5 = 15.5, leaving
    // 36.5, so the middle is 33.75 and the nudge makes it 33.25 from the pill's left edge. The
    // 15.5 must follow a change to the orb.
    c.textCentered("1000", px + 9.0 + 6.5 + (pw - 15.5) / 2.0 - 0.5, py + ph / 2.0 + 0.3, style);
}

}  // namespace assetgen::art::hazards
