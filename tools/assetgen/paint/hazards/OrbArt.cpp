/*
 * Draws a glossy ball as stacked cairo fills and paints its collection burst one frame at a time.
 * drawOrb is the shared painter: paintOrb sizes it to the canvas, and paintOrbBurst runs it under
 * a swelling transform in the opening frames. The burst keeps no state between calls, since each
 * layer takes its size and opacity from t, so frames can be painted in any order. Later layers
 * cover earlier ones, so the order of the blocks matters.
 */
#include "OrbArt.h"

#include <algorithm>
#include <cmath>

#include "HazardShapes.h"

namespace assetgen::art::hazards {

using namespace palette;

void drawOrb(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    // The outline is centred on its path, so the circle sits 0.75 inside r and the outer half of
    // the 1.5-point line ends at r; an r of 11.5 gives a body of 10.75.
    const double body = r - 0.75;
    c.circle(cx, cy, body);
    c.fillRadial(cx - body * 0.38, cy - body * 0.42, body * 0.08, cx + body * 0.1, cy + body * 0.1,
                 body * 1.05, {{0.0, orbLight.lighter(0.45)}, {0.5, orbLight}, {1.0, orbDark}},
                 true);
    c.outline();
    if (r >= 7.0) {
        // Reflected light along the lower right rim.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, body * 0.78, kPi * 0.05, kPi * 0.62);
        c.stroke(orbLight.lighter(0.3).withAlpha(0.7), body * 0.12);
        // Gloss, tilted with the light.
        c.save();
        // Only the path is built under the tilt. Cairo keeps the current path across a restore, so
        // the later fill still gets the rotated ellipse.
        cairo_translate(cr, cx - body * 0.3, cy - body * 0.42);
        cairo_rotate(cr, -0.55);
        c.ellipse(0, 0, body * 0.42, body * 0.22);
        c.restore();
        c.fill(white.withAlpha(0.88));
        c.circle(cx - body * 0.62, cy - body * 0.02, body * 0.08);
        c.fill(white.withAlpha(0.8));
        // The pink glint that ties the orb to the awareness pinks.
        c.circle(cx + body * 0.4, cy + body * 0.42, body * 0.11);
        c.fill(pinkLight.withAlpha(0.95));
    } else {
        c.circle(cx - body * 0.32, cy - body * 0.34, body * 0.34);
        c.fill(white.withAlpha(0.9));
        c.circle(cx + body * 0.38, cy + body * 0.4, body * 0.16);
        c.fill(pinkLight.withAlpha(0.85));
    }
}

void paintOrb(Canvas& c) {
    const double r = std::min(c.width(), c.height()) / 2.0;
    drawOrb(c, c.width() / 2.0, c.height() / 2.0, r);
}

void paintOrbBurst(Canvas& c, int frame, int frameCount) {
    cairo_t* cr = c.cr();
    // Frame centres, so the first frame already moves and the last keeps a faint trace.
    const double t = frameCount > 0 ? (frame + 0.5) / frameCount : 1.0;
    const double cx = c.width() / 2.0;
    const double cy = c.height() / 2.0;
    const double orbR = 11.5;

    // The orb swells and whitens for the first third, then it is gone.
    if (t < 0.3) {
        const double k = t / 0.3;
        const double s = 1.0 + 0.2 * k;
        c.save();
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, s * (1.0 + 0.05 * k), s * (1.0 - 0.04 * k));
        drawOrb(c, 0, 0, orbR);
        // Matches the body radius inside drawOrb, and is filled before the restore so that the
        // whitening swells with the ball.
        c.circle(0, 0, orbR - 0.75);
        c.fill(white.withAlpha(0.15 + 0.5 * k));
        c.restore();
    }

    // Ring of light pushing outwards.
    const double ringT = ramp(t, 0.15, 1.0);
    if (ringT > 0.0) {
        // The square root makes the ring start fast and slow down: at a ringT of 0.25 it has
        // already covered half of its 5.3 points. The three strokes share this radius and run from
        // widest to narrowest, so each leaves a rim of the one beneath.
        const double rr = 9.0 + 5.3 * std::sqrt(ringT);
        const double a = 1.0 - ringT;
        c.circle(cx, cy, rr);
        c.stroke(orbDark.withAlpha(0.5 * a), 2.0 + 3.0 * a);
        c.circle(cx, cy, rr);
        c.stroke(orbLight.withAlpha(a), 1.0 + 2.6 * a);
        c.circle(cx, cy, rr);
        c.stroke(white.withAlpha(0.9 * a), 0.5 + 1.4 * a);
    }

    // The pop: a bright star in the middle, short-lived.
    const double popT = ramp(t, 0.2, 0.75);
    if (popT > 0.0 && popT < 1.0) {
        const double a = 1.0 - popT;
        const double s = 5.0 + 6.0 * popT;
        sparklePath(cr, cx, cy, s, 0.22);
        c.fill(white.withAlpha(a), true);
        c.stroke(orbLight.withAlpha(0.6 * a), 0.8);
        c.circle(cx, cy, 3.5 * a);
        c.fill(white.withAlpha(a));
    }

    // Sparkles and droplets flying out on fixed spokes, shrinking as they go.
    const double flyT = ramp(t, 0.2, 1.0);
    if (flyT > 0.0) {
        const double fade = 1.0 - flyT;
        for (int i = 0; i < 8; ++i) {
            const double a = kTau * i / 8.0 + 0.3;
            const bool star = i % 2 == 0;
            // Stars start further out, but droplets travel further: 7 to 13 against 6 to 13.5. The
            // droplets overtake at a flyT of about 0.44.
            const double dist = (star ? 7.0 : 6.0) + (star ? 6.0 : 7.5) * std::sqrt(flyT);
            const double x = cx + dist * std::cos(a);
            const double y = cy + dist * std::sin(a);
            if (star) {
                const double s = 3.6 * (0.35 + 0.65 * fade);
                sparklePath(cr, x, y, s, 0.3);
                c.fill(i % 4 == 0 ? white.withAlpha(fade) : pinkLight.withAlpha(fade), true);
                c.stroke(plum.withAlpha(0.55 * fade), 0.6);
            } else {
                const double s = 1.7 * (0.3 + 0.7 * fade);
                c.circle(x, y, s);
                c.fill(orbLight.withAlpha(fade), true);
                c.stroke(orbDark.withAlpha(0.7 * fade), 0.5);
            }
        }
    }
}

}  // namespace assetgen::art::hazards
