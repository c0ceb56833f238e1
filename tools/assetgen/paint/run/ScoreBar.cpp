#include "ScoreBar.h"

#include <cmath>

#include "../Kit.h"

namespace assetgen::art::run {

using namespace palette;

namespace {

/// A sunken field for numbers: dark, with an inner shadow along its top and a faint lit rim
/// along its bottom.
void recess(Canvas& c, double x, double y, double w, double h) {
    const double r = h / 2;
    c.roundedRect(x, y, w, h, r);
    c.fillLinear(0, y, 0, y + h, {{0.0, pinkDeep.darker(0.55)}, {1.0, pinkDeep.darker(0.3)}}, true);
    c.save();
    cairo_clip_preserve(c.cr());
    c.stroke(plum.withAlpha(0.55), 2.0);
    c.roundedRect(x + 1, y + 2.2, w - 2, h, r);
    c.stroke(plum.withAlpha(0.35), 1.6);
    c.restore();
    c.roundedRect(x, y, w, h, r);
    c.stroke(pinkLight.withAlpha(0.55), 0.8);
}

/// A chequered finish flag on a pole, the sign of the distance.
void distanceFlag(Canvas& c, double x, double top) {
    cairo_t* cr = c.cr();
    // Pole.
    c.roundedRect(x - 0.9, top - 1, 1.8, 17, 0.9);
    c.fill(white, true);
    c.stroke(plum, 1.0);
    // Cloth: 4 × 3 checks, with a gentle wave along the top and bottom.
    const double w = 10.5;
    const double h = 7.5;
    const double x0 = x + 1;
    auto wave = [&](double u) { return 0.8 * std::sin(u * 2 * 3.14159265358979); };
    auto clothPath = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, top);
        for (int i = 1; i <= 8; ++i) {
            const double u = i / 8.0;
            cairo_line_to(cr, x0 + w * u, top + wave(u));
        }
        for (int i = 8; i >= 0; --i) {
            const double u = i / 8.0;
            cairo_line_to(cr, x0 + w * u, top + h + wave(u));
        }
        cairo_close_path(cr);
    };
    clothPath();
    c.fill(white, true);
    c.save();
    cairo_clip(cr);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            if ((row + col) % 2 == 0) {
                continue;
            }
            const double u0 = col / 4.0;
            const double u1 = (col + 1) / 4.0;
            cairo_new_path(cr);
            cairo_move_to(cr, x0 + w * u0, top + wave(u0) + h * row / 3.0);
            cairo_line_to(cr, x0 + w * u1, top + wave(u1) + h * row / 3.0);
            cairo_line_to(cr, x0 + w * u1, top + wave(u1) + h * (row + 1) / 3.0);
            cairo_line_to(cr, x0 + w * u0, top + wave(u0) + h * (row + 1) / 3.0);
            cairo_close_path(cr);
            c.fill(plum);
        }
    }
    c.restore();
    clothPath();
    c.stroke(plum, 1.1);
}

}  // namespace

void paintScoreBar(Canvas& c) {
    // Plate, with a soft drop shadow under it.
    c.roundedRect(9.5, 4.5, 229, 24.5, 12);
    c.fill(plum.withAlpha(0.35));
    c.roundedRect(9.5, 2.5, 229, 24.5, 12);
    c.fillLinear(0, 2.5, 0, 27, {{0.0, pinkMid.lighter(0.2)}, {0.5, pinkStrong}, {1.0, pinkDeep}},
                 true);
    c.outline();
    c.roundedRect(16, 4.3, 214, 6, 3);
    c.fill(white.withAlpha(0.28));

    recess(c, 36, 6, 86, 18);
    recess(c, 139, 6, 96, 18);
    distanceFlag(c, 126, 8.5);

    kit::orb(c, 19, 15, 14);
}

}  // namespace assetgen::art::run
