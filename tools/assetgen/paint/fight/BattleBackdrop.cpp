#include "BattleBackdrop.h"

#include <cmath>
#include <numbers>

namespace assetgen::art {

namespace {

constexpr double kPi = std::numbers::pi;

/// A puffy cloud: a row of overlapping discs on a flat base.
void cloud(Canvas& c, double x, double y, double size, double alpha) {
    using namespace palette;
    cairo_t* cr = c.cr();
    auto shape = [&] {
        cairo_new_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, size * 0.55, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + size * 0.7, y - size * 0.35, size * 0.75, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + size * 1.55, y - size * 0.1, size * 0.62, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + size * 2.15, y + size * 0.1, size * 0.42, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, x, y, size * 2.15, size * 0.52);
    };
    // Outline stroked double width under an opaque fill, so only its outer half shows and
    // the discs merge into one silhouette.
    shape();
    c.stroke(plum.mix(skyTop, 1.0 - 0.45 * alpha), 3.0);
    shape();
    const Color top = skyTop.mix(white, alpha);
    const Color bottom = skyTop.mix(skyHorizon.mix(pinkLight, 0.3), alpha);
    c.fillLinear(0, y - size * 1.1, 0, y + size * 0.52, {{0.0, top}, {1.0, bottom}});
}

/// A band of rolling hills across the whole width with its top at about `top`.
void hills(Canvas& c, double top, double amplitude, double period, double phase, Color light,
           Color dark, double bottom) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, bottom);
    for (double x = 0; x <= w; x += 4) {
        const double y =
            top + amplitude * (0.6 * std::sin(2 * kPi * x / period + phase) +
                               0.4 * std::sin(2 * kPi * x / (period * 0.47) + phase * 2));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, bottom);
    cairo_close_path(cr);
    c.fillLinear(0, top - amplitude, 0, bottom, {{0.0, light}, {1.0, dark}}, true);
    c.stroke(palette::plum.withAlpha(0.35), 1.5);
}

/// A string of triangular pennants hanging from (x0, y0) to (x1, y1).
void bunting(Canvas& c, double x0, double y0, double x1, double y1, double sag) {
    using namespace palette;
    cairo_t* cr = c.cr();
    auto at = [&](double t) {
        return std::pair<double, double>{x0 + (x1 - x0) * t,
                                         y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)};
    };
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        const auto [x, y] = at(i / 40.0);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    c.stroke(plum, 1.5);
    const Color colors[] = {pinkStrong, white, orbLight, pinkMid};
    const int flags = 7;
    for (int i = 0; i < flags; ++i) {
        const double ta = (i + 0.15) / flags;
        const double tb = (i + 0.85) / flags;
        const auto [ax, ay] = at(ta);
        const auto [bx, by] = at(tb);
        const auto [mx, my] = at((ta + tb) / 2);
        cairo_new_path(cr);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        cairo_line_to(cr, mx, my + 17);
        cairo_close_path(cr);
        c.fill(colors[i % 4], true);
        c.outline();
    }
}

/// A flag pole with a pink ribbon banner, standing on the ground at (x, ground).
void bannerPole(Canvas& c, double x, double ground, bool faceRight) {
    using namespace palette;
    cairo_t* cr = c.cr();
    const double top = ground - 118;
    c.roundedRect(x - 2, top, 4, ground - top + 2, 2);
    c.fillLinear(x - 2, 0, x + 2, 0, {{0.0, white}, {1.0, steel}}, true);
    c.outline();
    c.circle(x, top - 2, 4);
    c.fill(flameHot, true);
    c.outline();
    const double dir = faceRight ? 1.0 : -1.0;
    cairo_new_path(cr);
    cairo_move_to(cr, x + dir * 2, top + 6);
    cairo_curve_to(cr, x + dir * 22, top, x + dir * 36, top + 14, x + dir * 56, top + 6);
    cairo_line_to(cr, x + dir * 48, top + 22);
    cairo_line_to(cr, x + dir * 58, top + 36);
    cairo_curve_to(cr, x + dir * 36, top + 44, x + dir * 22, top + 32, x + dir * 2, top + 38);
    cairo_close_path(cr);
    c.fillLinear(x, top, x, top + 44, {{0.0, pinkMid}, {1.0, pinkStrong}}, true);
    c.outline();
    // A white awareness ribbon on the banner.
    const double rx = x + dir * 24;
    const double ry = top + 21;
    cairo_new_path(cr);
    cairo_move_to(cr, rx - 6, ry + 11);
    cairo_curve_to(cr, rx + 3, ry - 1, rx + 7, ry - 10, rx, ry - 10);
    cairo_curve_to(cr, rx - 7, ry - 10, rx - 3, ry - 1, rx + 6, ry + 11);
    c.stroke(plum, 5.0, true);
    c.stroke(white, 2.6);
}

/// A small tuft of grass whose base is at (x, y): three outlined blades.
void tuft(Canvas& c, double x, double y, double size, Color color) {
    cairo_t* cr = c.cr();
    const double blades[][2] = {{-0.7, -1.1}, {0.0, -1.7}, {0.7, -1.2}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& b : blades) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + b[0] * size * 0.4, y);
            cairo_curve_to(cr, x + b[0] * size * 0.5, y + b[1] * size * 0.5, x + b[0] * size,
                           y + b[1] * size * 0.8, x + b[0] * size * 1.3, y + b[1] * size);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            c.stroke(pass == 0 ? palette::plum : color, pass == 0 ? 3.4 : 1.6);
        }
    }
}

/// A little five-petal flower.
void flower(Canvas& c, double x, double y, Color petals) {
    using namespace palette;
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * kPi * i / 5 - kPi / 2;
        c.circle(x + std::cos(a) * 2.6, y + std::sin(a) * 2.6, 2.1);
        c.fill(petals, true);
        c.stroke(plum, 1.0);
    }
    c.circle(x, y, 1.6);
    c.fill(flameHot, true);
    c.stroke(plum, 0.8);
}

}  // namespace

void paintBattleBackdrop(Canvas& canvas) {
    using namespace palette;
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    const double cx = w / 2.0;
    const double groundTop = 226;

    // Sky: deeper pink at the top, pale towards the horizon with a hint of blue.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    canvas.fillLinear(0, 0, 0, groundTop,
                      {{0.0, skyTop.mix(pinkLight, 0.45)},
                       {0.55, skyTop},
                       {0.85, skyHorizon},
                       {1.0, skyBlueHint.mix(skyHorizon, 0.5)}});
    // A soft glow behind the arena.
    canvas.ellipse(cx, groundTop - 20, 260, 150);
    canvas.fillRadial(cx, groundTop - 20, 0, cx, groundTop - 20, 260,
                      {{0.0, white.withAlpha(0.7)}, {1.0, white.withAlpha(0.0)}});
    // Sun rays fanning from the glow, very faint.
    for (int i = 0; i < 12; ++i) {
        const double a0 = kPi + kPi * i / 12.0;
        const double a1 = a0 + kPi / 24.0;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, groundTop);
        cairo_line_to(cr, cx + std::cos(a0) * 520, groundTop + std::sin(a0) * 520);
        cairo_line_to(cr, cx + std::cos(a1) * 520, groundTop + std::sin(a1) * 520);
        cairo_close_path(cr);
        canvas.fill(white.withAlpha(0.12));
    }

    // Clouds, mostly clear of the timer at the top centre.
    cloud(canvas, 40, 70, 26, 0.9);
    cloud(canvas, 150, 132, 17, 0.75);
    cloud(canvas, 520, 120, 20, 0.8);
    cloud(canvas, 610, 56, 28, 0.9);
    cloud(canvas, 290, 168, 12, 0.6);

    // Far and near hills.
    hills(canvas, 196, 10, 260, 0.4, pinkLight.mix(skyHorizon, 0.35), pinkLight, groundTop + 10);
    hills(canvas, 214, 8, 180, 2.1, pinkLight.mix(pinkMid, 0.3), pinkLight.mix(pinkMid, 0.45),
          groundTop + 10);

    // Banners on poles at the far sides.
    bannerPole(canvas, 34, groundTop + 10, true);
    bannerPole(canvas, w - 34, groundTop + 10, false);

    // The meadow.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, groundTop + 4);
    cairo_curve_to(cr, w * 0.3, groundTop - 6, w * 0.7, groundTop - 6, w, groundTop + 4);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    canvas.fillLinear(
        0, groundTop - 6, 0, h,
        {{0.0, pinkMid.lighter(0.25)}, {0.45, pinkMid}, {1.0, pinkStrong.darker(0.05)}}, true);
    canvas.outline();
    // The arena ring, where the fight happens.
    canvas.ellipse(cx, 276, 250, 40);
    canvas.fillRadial(cx, 270, 10, cx, 276, 250,
                      {{0.0, pinkLight.withAlpha(0.75)}, {1.0, pinkLight.withAlpha(0.35)}}, true);
    canvas.stroke(white.withAlpha(0.85), 3.0);
    cairo_save(cr);
    const double dashes[] = {10.0, 8.0};
    cairo_set_dash(cr, dashes, 2, 0);
    canvas.ellipse(cx, 276, 238, 33);
    canvas.stroke(white.withAlpha(0.5), 1.5);
    cairo_restore(cr);
    // Mown stripes across the meadow, in front of and behind the ring.
    for (int i = 0; i < 3; ++i) {
        const double y = 300 + i * 7;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, w * 0.3, y - 3, w * 0.7, y - 3, w, y);
        canvas.stroke(pinkDeep.withAlpha(0.12), 2.0);
    }

    // Tufts and flowers along the meadow's edge and at the sides.
    const double tuftsX[] = {14, 92, 128, 205, 262, 448, 512, 590, 640, 700};
    for (std::size_t i = 0; i < std::size(tuftsX); ++i) {
        const double x = tuftsX[i];
        const double y = groundTop + 9 + 4 * std::sin(i * 1.7) + (i % 3) * 3;
        tuft(canvas, x, y, 5 + (i % 3), pinkStrong.lighter(0.15));
    }
    const double flowersX[] = {70, 170, 236, 478, 560, 668};
    for (std::size_t i = 0; i < std::size(flowersX); ++i) {
        const double y = groundTop + 14 + (i % 2) * 8;
        flower(canvas, flowersX[i], y, i % 2 == 0 ? white : orbLight);
    }
    for (double x : {60.0, 652.0}) {
        tuft(canvas, x, 312, 8, pinkStrong);
        tuft(canvas, x + 22, 304, 6, pinkStrong.lighter(0.1));
    }

    // Bunting across the top corners.
    bunting(canvas, -6, 18, 170, 30, 22);
    bunting(canvas, w - 170, 30, w + 6, 18, 22);
}

}  // namespace assetgen::art
