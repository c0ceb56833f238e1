#include "HomeDecor.h"

#include <algorithm>

#include "../Kit.h"

namespace assetgen::art::home {
namespace {

using namespace palette;

struct Puff {
    double x, y, r;
};

const Color kFace = plum.mix(pinkDeep, 0.35);

}  // namespace

void paintSheep(Canvas& c, Sheep which) {
    const double w = c.width();
    const double h = c.height();
    cairo_t* cr = c.cr();
    c.save();
    if (which == Sheep::Small) {
        // Mirrored, so it looks left.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // Work in a 40 × 32 box, scaled to the canvas.
    cairo_scale(cr, w / 40.0, h / 32.0);

    // Legs first, peeking out under the wool.
    for (double lx : {11.0, 17.0, 24.0, 29.5}) {
        c.roundedRect(lx - 1.6, 21, 3.2, 8.5, 1.6);
        c.fill(kFace, true);
        c.outline();
    }
    // Wool: overlapping puffs, outline stroked under the fill so only the outer edge shows.
    const Puff puffs[] = {{9, 17, 6.5},  {14, 11, 7},   {21, 9.5, 7.5}, {27.5, 13, 6.5},
                          {25, 19, 6.5}, {16, 19.5, 7}, {8, 21, 4.5}};
    auto wool = [&] {
        cairo_new_path(cr);
        for (const Puff& p : puffs) {
            c.circle(p.x, p.y, p.r);
        }
    };
    wool();
    c.stroke(plum, 3.0);
    wool();
    c.fillRadial(13, 8, 1, 18, 15, 17,
                 {{0.0, white}, {0.6, cream}, {1.0, pinkLight.mix(cream, 0.2)}});
    // Head on the right: ear, face, eye, blush.
    c.ellipse(30.5, 11.5, 3.6, 2.0);
    c.fill(kFace, true);
    c.outline();
    c.ellipse(33.5, 15.5, 5.2, 6.2);
    c.fillRadial(32, 13, 0.5, 33.5, 15.5, 6.5, {{0.0, kFace.lighter(0.3)}, {1.0, kFace}}, true);
    c.outline();
    // A tuft of wool on the head.
    c.circle(31.5, 9.8, 2.8);
    c.fill(white, true);
    c.outline();
    c.circle(35, 9.6, 2.3);
    c.fill(white, true);
    c.outline();
    c.circle(35, 14.5, 1.5);
    c.fill(white);
    c.circle(35.6, 14.6, 0.75);
    c.fill(plum);
    c.circle(36.4, 18.4, 1.1);
    c.fill(pinkMid.withAlpha(0.9));
    c.ellipse(10.5, 10.5, 3, 1.8);
    c.fill(white.withAlpha(0.9));

    if (which == Sheep::Big) {
        // A little pink awareness bow tied on the wool.
        c.save();
        cairo_translate(cr, 21, 20.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -4, -3.5, -6, 0, -3.5, 1.8);
        cairo_close_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 4, -3.5, 6, 0, 3.5, 1.8);
        cairo_close_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -2.6, 4.8);
        cairo_line_to(cr, -1, 4.8);
        cairo_line_to(cr, 0, 1.5);
        cairo_line_to(cr, 1, 4.8);
        cairo_line_to(cr, 2.6, 4.8);
        cairo_close_path(cr);
        c.fill(pinkStrong, true);
        c.stroke(plum, 1.0);
        c.circle(0, 0.3, 1.1);
        c.fill(pinkMid, true);
        c.stroke(plum, 0.8);
        c.restore();
    }
    c.restore();
}

void paintHomeOrb(Canvas& c) {
    const double r = std::min(c.width(), c.height()) / 2.0;
    kit::orb(c, c.width() / 2.0, c.height() / 2.0, r - 0.2);
    // Twinkle on the gloss.
    const double tx = c.width() / 2.0 - r * 0.3;
    const double ty = c.height() / 2.0 - r * 0.38;
    const double s = r * 0.32;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, tx, ty - s);
    cairo_line_to(cr, tx + s * 0.22, ty - s * 0.22);
    cairo_line_to(cr, tx + s, ty);
    cairo_line_to(cr, tx + s * 0.22, ty + s * 0.22);
    cairo_line_to(cr, tx, ty + s);
    cairo_line_to(cr, tx - s * 0.22, ty + s * 0.22);
    cairo_line_to(cr, tx - s, ty);
    cairo_line_to(cr, tx - s * 0.22, ty - s * 0.22);
    cairo_close_path(cr);
    c.fill(white);
}

void paintIconSquare(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    // Drop shadow, then the pink frame and the sky window.
    c.roundedRect(1, 3, w - 2, h - 3.5, 14);
    c.fill(plum.withAlpha(0.35));
    c.roundedRect(0.75, 0.75, w - 1.5, h - 3.5, 14);
    c.fillLinear(0, 0, 0, h, {{0.0, pinkMid}, {1.0, pinkStrong.darker(0.08)}}, true);
    c.outline();
    const double in = 4.5;
    c.roundedRect(in, in, w - 2 * in, h - 2.75 - 2 * in, 10);
    c.fillLinear(0, in, 0, h - in,
                 {{0.0, skyBlueHint.mix(white, 0.25)}, {0.55, skyHorizon}, {1.0, skyTop}}, true);
    c.stroke(plum, 1.2);
    // A soft cloud band at the bottom of the window, under the percentage and the bar.
    cairo_t* cr = c.cr();
    c.save();
    c.roundedRect(in, in, w - 2 * in, h - 2.75 - 2 * in, 10);
    cairo_clip(cr);
    cairo_new_path(cr);
    for (const Puff& p : {Puff{12, 66, 12}, Puff{32, 62, 12}, Puff{52, 64, 12}, Puff{72, 61, 13},
                          Puff{90, 65, 12}}) {
        c.circle(p.x, p.y + 8, p.r);
    }
    cairo_rectangle(cr, 0, 72, w, h);
    c.fill(pinkLight.withAlpha(0.55));
    // Gloss on the window's upper left.
    c.roundedRect(in + 3, in + 2.5, 34, 4, 2);
    c.fill(white.withAlpha(0.55));
    c.restore();
}

void paintDailyBar(Canvas& c, bool fill) {
    const double w = c.width();
    const double h = c.height();
    const double r = (h - 1.5) / 2.0;
    c.roundedRect(0.75, 0.75, w - 1.5, h - 1.5, r);
    if (!fill) {
        c.fillLinear(0, 0, 0, h, {{0.0, plum.mix(pinkDeep, 0.25)}, {1.0, plum.mix(pinkDeep, 0.55)}},
                     true);
        c.outline();
        // Inner shadow along the top of the track.
        c.roundedRect(2.5, 1.6, w - 5, 1.4, 0.7);
        c.fill(plum.darker(0.3).withAlpha(0.6));
        return;
    }
    c.fillLinear(
        0, 0, 0, h,
        {{0.0, pinkLight.mix(pinkMid, 0.4)}, {0.45, pinkMid}, {1.0, pinkStrong.darker(0.1)}}, true);
    c.outline();
    c.roundedRect(3, 2, w - 6, 1.3, 0.65);
    c.fill(white.withAlpha(0.7));
}

void paintCloseBg(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    // A tab hanging from the top edge; only its bottom-left corner is on screen, round.
    c.roundedRect(1, -20, w + 20, h - 2 + 20, 16);
    c.fill(plum.withAlpha(0.35));
    c.roundedRect(0.75, -20, w + 20, h - 4 + 20, 16);
    c.fillLinear(0, 0, 0, h, {{0.0, white}, {1.0, cream.mix(pinkLight, 0.35)}}, true);
    c.stroke(pinkStrong, 3.0, true);
    c.outline();
}

}  // namespace assetgen::art::home
