#include "RocketArt.h"

#include <algorithm>
#include <cmath>

#include "CellArt.h"
#include "HazardShapes.h"

namespace assetgen::art::hazards {

using namespace palette;

namespace {

constexpr double kLinePitch = 20.0;  // 300 / 15: whole dashes per copy
constexpr int kChevronEvery = 5;     // every 100 points, so also whole per copy

void chevronPath(cairo_t* cr, double x, double cy, double half) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + half * 0.6, cy - half);
    cairo_line_to(cr, x - half * 0.6, cy);
    cairo_line_to(cr, x + half * 0.6, cy + half);
}

/// The flame behind the nozzle at (x, cy), pointing right; `len` long, `flick` in [-1, 1]
/// bends its tip.
void drawFlame(Canvas& c, double x, double cy, double len, double halfH, double flick) {
    cairo_t* cr = c.cr();
    auto tongue = [&](double l, double h, double bend) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, cy - h);
        cairo_curve_to(cr, x + l * 0.45, cy - h * 1.1, x + l * 0.8, cy - h * 0.35 + bend, x + l,
                       cy + bend);
        cairo_curve_to(cr, x + l * 0.8, cy + h * 0.35 + bend, x + l * 0.45, cy + h * 1.1, x,
                       cy + h);
        cairo_close_path(cr);
    };
    tongue(len, halfH, flick * 1.5);
    c.fillLinear(x, 0, x + len, 0,
                 {{0.0, flameHot}, {0.45, flameOuter}, {1.0, rocketNose.withAlpha(0.85)}}, true);
    c.stroke(plum, 1.2);
    tongue(len * 0.62, halfH * 0.62, flick);
    c.fillLinear(x, 0, x + len * 0.62, 0,
                 {{0.0, cream}, {0.5, flameHot.lighter(0.3)}, {1.0, flameHot}});
}

}  // namespace

void paintRocketLine(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const double cy = c.height() / 2.0;
    // The game lays copies of this picture end to end and shows them at 60 %: nothing may
    // run across the picture's edges (a copy's edge pixels would show as a seam), and the
    // colours are deep enough to stay red over the pink sky at that opacity.
    const Color red = Color::hex(0xFF0A0A);
    const Color deep = Color::hex(0x4A0008);
    const int slots = static_cast<int>(std::lround(w / kLinePitch));
    for (int i = 0; i < slots; ++i) {
        const double x = kLinePitch * (i + 0.5);
        // A glow of its own under every mark, clear before the slot's edges.
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, cy);
        cairo_scale(cr, 1.0, 0.55);
        cairo_arc(cr, 0, 0, kLinePitch * 0.45, 0, kTau);
        cairo_restore(cr);
        cairo_pattern_t* glowPattern =
            cairo_pattern_create_radial(x, cy, 0.0, x, cy, kLinePitch * 0.45);
        cairo_pattern_add_color_stop_rgba(glowPattern, 0.0, red.r, red.g, red.b, 0.5);
        cairo_pattern_add_color_stop_rgba(glowPattern, 1.0, red.r, red.g, red.b, 0.0);
        cairo_set_source(cr, glowPattern);
        cairo_fill(cr);
        cairo_pattern_destroy(glowPattern);

        if (i % kChevronEvery == 2) {
            for (double dx : {-3.5, 3.5}) {
                chevronPath(cr, x + dx, cy, 5.5);
                c.stroke(deep, 6.0, true);
                c.stroke(red, 3.4, true);
                c.stroke(white.withAlpha(0.7), 0.8);
            }
            continue;
        }
        c.roundedRect(x - 6.0, cy - 3.0, 12.0, 6.0, 3.0);
        c.fill(red, true);
        c.stroke(deep, 1.8);
        c.roundedRect(x - 4.5, cy - 1.4, 7.0, 1.2, 0.6);
        c.fill(white.withAlpha(0.7));
    }
}

void paintRocket(Canvas& c, int frame, int frameCount) {
    cairo_t* cr = c.cr();
    const double phase = frameCount > 0 ? double(frame) / frameCount : 0.0;
    const double axis = 14.0;  // the rocket's long axis; the rider sits above it

    // Flame: four flicker shapes, lengths chosen so the loop never repeats a neighbour.
    static constexpr double kLen[] = {16.0, 20.5, 17.5, 19.5};
    static constexpr double kFlick[] = {0.0, -0.6, 0.5, -0.2};
    const int f = ((frame % 4) + 4) % 4;
    drawFlame(c, 28.5, axis, kLen[f], 3.6 + 0.3 * std::sin(kTau * phase), kFlick[f]);
    // Exhaust sparks drifting off the tail.
    for (int i = 0; i < 3; ++i) {
        const double u = wrap01(phase + i / 3.0);
        const double x = 38.0 + 12.0 * u;
        const double y = axis + (i - 1) * 2.6 + std::sin(kTau * (u + i * 0.3)) * 0.8;
        c.circle(x, y, 0.9 * (1.0 - u) + 0.2);
        c.fill(flameHot.withAlpha(1.0 - u));
    }

    // The rider, a small purple cell peeking over the hull (drawn first; the hull hides
    // its lower half).
    const double bob = 0.3 * std::sin(kTau * phase);
    drawCancerCell(c, 18.0, 7.4 + bob, 7.0, runCellLook(1), phase);

    // Tail fins, behind the hull.
    cairo_new_path(cr);
    cairo_move_to(cr, 21.0, axis + 3.0);
    cairo_line_to(cr, 26.5, axis + 3.5);
    cairo_line_to(cr, 29.5, axis + 7.4);
    cairo_line_to(cr, 24.0, axis + 6.8);
    cairo_close_path(cr);
    c.fillLinear(0, axis, 0, axis + 7, {{0.0, rocketNose}, {1.0, rocketNose.darker(0.3)}}, true);
    c.outline();

    // Nozzle.
    c.roundedRect(26.0, axis - 3.6, 3.6, 7.2, 1.0);
    c.fillLinear(0, axis - 3.6, 0, axis + 3.6, {{0.0, steel.darker(0.1)}, {1.0, steel.darker(0.5)}},
                 true);
    c.outline();

    // Hull: a steel tube, lit from above.
    cairo_new_path(cr);
    cairo_move_to(cr, 8.0, axis - 4.8);
    cairo_line_to(cr, 25.5, axis - 4.8);
    cairo_curve_to(cr, 27.2, axis - 4.8, 27.2, axis + 4.8, 25.5, axis + 4.8);
    cairo_line_to(cr, 8.0, axis + 4.8);
    cairo_close_path(cr);
    c.fillLinear(0, axis - 4.8, 0, axis + 4.8,
                 {{0.0, steel.lighter(0.55)}, {0.4, steel}, {1.0, steel.darker(0.35)}}, true);
    c.outline();
    // Red band and rivets.
    cairo_new_path(cr);
    cairo_rectangle(cr, 19.5, axis - 4.8, 2.4, 9.6);
    c.fill(rocketNose.withAlpha(0.95));
    for (double x : {12.0, 16.0}) {
        c.circle(x, axis + 2.4, 0.55);
        c.fill(steel.darker(0.45));
    }
    c.roundedRect(9.0, axis - 3.3, 10.0, 1.3, 0.65);
    c.fill(white.withAlpha(0.7));

    // Nose cone pointing left, its tip on the body's left edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 9.0, axis - 4.8);
    cairo_curve_to(cr, 4.5, axis - 4.6, 1.6, axis - 1.8, 1.0, axis);
    cairo_curve_to(cr, 1.6, axis + 1.8, 4.5, axis + 4.6, 9.0, axis + 4.8);
    cairo_close_path(cr);
    c.fillRadial(
        5.0, axis - 2.8, 0.3, 6.0, axis, 6.0,
        {{0.0, rocketNose.lighter(0.5)}, {0.5, rocketNose}, {1.0, rocketNose.darker(0.35)}}, true);
    c.outline();
    // Seam where the nose cone meets the hull.
    cairo_new_path(cr);
    cairo_move_to(cr, 7.5, axis - 4.8);
    cairo_line_to(cr, 7.5, axis + 4.8);
    c.stroke(plum, 1.0);
}

void paintRocketExplosion(Canvas& c, int frame, int frameCount) {
    cairo_t* cr = c.cr();
    // Frame centres, so the last frame keeps a faint trace of smoke.
    const double t = frameCount > 0 ? (frame + 0.5) / frameCount : 1.0;
    const double cx = 18.0;  // over the rocket's hull
    const double cy = 22.0;

    // Smoke left behind, rising and fading over the second half.
    const double smokeT = ramp(t, 0.3, 1.0);
    if (smokeT > 0.0) {
        static constexpr double kPuffs[][3] = {{-8, -3, 6.5}, {6, -5, 7.0},  {-2, 4, 6.0},
                                               {10, 5, 5.0},  {-12, 6, 4.5}, {2, -11, 5.5}};
        withAlpha(c, 0.9 * (1.0 - smokeT * smokeT), [&] {
            for (const auto& p : kPuffs) {
                const double grow = 0.6 + 0.6 * std::sqrt(smokeT);
                const double x = cx + p[0] * (0.8 + 0.4 * smokeT);
                const double y = cy + p[1] * (0.8 + 0.3 * smokeT) - 6.0 * smokeT;
                c.circle(x, y, p[2] * grow);
                c.stroke(plum.withAlpha(0.7), 3.0);
            }
            for (const auto& p : kPuffs) {
                const double grow = 0.6 + 0.6 * std::sqrt(smokeT);
                const double x = cx + p[0] * (0.8 + 0.4 * smokeT);
                const double y = cy + p[1] * (0.8 + 0.3 * smokeT) - 6.0 * smokeT;
                c.circle(x, y, p[2] * grow);
                c.fillRadial(x - p[2] * 0.4, y - p[2] * 0.5, 0.5, x, y, p[2] * grow,
                             {{0.0, Color::hex(0xEDE4EE)}, {1.0, Color::hex(0x9C8AA5)}});
            }
        });
    }

    // Shock ring.
    const double ringT = ramp(t, 0.0, 0.45);
    if (ringT > 0.0 && ringT < 1.0) {
        c.circle(cx, cy, 6.0 + 16.0 * std::sqrt(ringT));
        c.stroke(white.withAlpha(0.9 * (1.0 - ringT)), 0.8 + 2.2 * (1.0 - ringT));
    }

    // Fireball: grows fast, then shrinks into the smoke. Its lumps turn as it boils.
    const double growT = smooth01(t / 0.3);
    const double shrinkT = smooth01((t - 0.35) / 0.45);
    const double fire = (4.0 + 11.5 * growT) * (1.0 - shrinkT);
    if (fire > 0.6) {
        const double turn = 2.2 * t;
        wobblyPath(cr, cx, cy, fire, {{7, 0.13, turn}, {4, 0.06, -turn * 1.7}});
        c.fillRadial(cx - fire * 0.3, cy - fire * 0.35, 0.0, cx, cy, fire * 1.15,
                     {{0.0, flameHot.lighter(0.4)}, {0.45, flameHot}, {1.0, flameOuter}}, true);
        c.stroke(plum, 1.5);
        wobblyPath(cr, cx + fire * 0.08, cy + fire * 0.1, fire * 0.8, {{6, 0.1, -turn}});
        c.stroke(rocketNose.withAlpha(0.45), fire * 0.18);
        const double core = fire * (0.55 - 0.25 * ramp(t, 0.1, 0.6));
        wobblyPath(cr, cx - fire * 0.1, cy - fire * 0.12, core, {{5, 0.12, turn * 1.3}});
        c.fill(cream.withAlpha(0.95));
    }

    // The first frame is a white flash.
    if (t < 0.12) {
        sparklePath(cr, cx, cy, 12.0, 0.25);
        c.fill(white.withAlpha(0.95), true);
        c.stroke(flameHot, 1.0);
    }

    // Debris: hull and nose pieces thrown out on fixed courses, falling a little.
    const double flyT = ramp(t, 0.05, 0.85);
    if (flyT > 0.0 && flyT < 1.0) {
        static constexpr double kBits[][4] = {
            // angle, speed, size, red?
            {-2.5, 1.0, 2.2, 1}, {-1.2, 0.9, 1.8, 0}, {-0.2, 1.1, 2.0, 0},
            {0.9, 0.8, 1.6, 1},  {2.2, 1.0, 1.8, 0},  {3.0, 0.7, 1.5, 0},
        };
        const double a = 1.0 - flyT * flyT;
        for (const auto& b : kBits) {
            const double d = 6.0 + 18.0 * b[1] * std::sqrt(flyT);
            const double x = cx + d * std::cos(b[0]);
            const double y = cy + d * std::sin(b[0]) + 8.0 * flyT * flyT;
            c.save();
            cairo_translate(cr, x, y);
            cairo_rotate(cr, b[0] + 7.0 * flyT);
            c.roundedRect(-b[2], -b[2] * 0.6, 2 * b[2], 1.2 * b[2], 0.4);
            c.restore();
            c.fill((b[3] > 0 ? rocketNose : steel).withAlpha(a), true);
            c.stroke(plum.withAlpha(a), 0.9);
        }
        // Sparks on the diagonals.
        for (int i = 0; i < 5; ++i) {
            const double ang = -kPi / 2 + kTau * i / 5.0 + 0.35;
            const double d = 8.0 + 14.0 * flyT;
            c.circle(cx + d * std::cos(ang), cy + d * std::sin(ang), 1.3 * (1.0 - flyT) + 0.3);
            c.fill(flameHot.lighter(0.3).withAlpha(a));
        }
    }
}

}  // namespace assetgen::art::hazards
