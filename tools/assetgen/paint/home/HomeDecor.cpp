#include "HomeDecor.h"

#include <algorithm>
#include <cmath>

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
    // Each sheep's pose: where its head sits (in the 40 × 32 box), how far it turns, and
    // where its eye looks.
    struct Pose {
        double headX, headY, turn;
        double eyeDx, eyeDy;
        bool mirrored;
    };
    const Pose pose = which == Sheep::Small    ? Pose{31.5, 23.0, 0.55, 0.5, 0.6, true}  // grazing
                      : which == Sheep::Middle ? Pose{33.0, 11.5, -0.45, 0.4, -0.7, false}  // up
                                               : Pose{33.5, 15.5, 0.0, 0.6, 0.1, true};
    c.save();
    if (pose.mirrored) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // Work in a 40 × 32 box, scaled to the canvas.
    cairo_scale(cr, w / 40.0, h / 32.0);

    // Legs first, peeking out under the wool; the grazing sheep steps its front legs forward.
    const double front = which == Sheep::Small ? 1.5 : 0.0;
    for (double lx : {11.0, 17.0, 24.0 + front, 29.5 + front}) {
        c.roundedRect(lx - 1.6, 21, 3.2, 8.5, 1.6);
        c.fill(kFace, true);
        c.outline();
    }
    if (which == Sheep::Small) {
        // The tuft of grass it is nibbling.
        cairo_new_path(cr);
        for (double gx : {32.0, 34.5, 37.0}) {
            cairo_move_to(cr, gx, 30.5);
            cairo_line_to(cr, gx + (gx - 34.5) * 0.4, 25.0 + std::abs(gx - 34.5) * 0.8);
        }
        c.stroke(palm, 1.6);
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
    c.ellipse(10.5, 10.5, 3, 1.8);
    c.fill(white.withAlpha(0.9));

    // Head: ear, face, tuft, eye, blush, drawn about its centre and turned with the pose.
    c.save();
    cairo_translate(cr, pose.headX, pose.headY);
    cairo_rotate(cr, pose.turn);
    c.ellipse(-3.0, -4.0, 3.6, 2.0);
    c.fill(kFace, true);
    c.outline();
    c.ellipse(0, 0, 5.2, 6.2);
    c.fillRadial(-1.5, -2.5, 0.5, 0, 0, 6.5, {{0.0, kFace.lighter(0.3)}, {1.0, kFace}}, true);
    c.outline();
    c.circle(-2.0, -5.7, 2.8);
    c.fill(white, true);
    c.outline();
    c.circle(1.5, -5.9, 2.3);
    c.fill(white, true);
    c.outline();
    if (which == Sheep::Small) {
        // Eye shut, content, while it chews.
        cairo_new_path(cr);
        cairo_arc(cr, 1.5, -0.6, 1.3, 0.2, 2.9);
        c.stroke(white, 0.9);
    } else {
        c.circle(1.5, -1.0, 1.5);
        c.fill(white);
        c.circle(1.5 + pose.eyeDx, -1.0 + pose.eyeDy, 0.75);
        c.fill(plum);
    }
    c.circle(2.9, 2.9, 1.1);
    c.fill(pinkMid.withAlpha(0.9));
    c.restore();

    if (which == Sheep::Big) {
        // A pink awareness ribbon tied on the wool by the neck, its tails hanging down.
        c.save();
        cairo_translate(cr, 25.0, 21.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -4, -3.5, -6, 0, -3.5, 1.8);
        cairo_close_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 4, -3.5, 6, 0, 3.5, 1.8);
        cairo_close_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -2.6, 5.8);
        cairo_line_to(cr, -1, 5.8);
        cairo_line_to(cr, 0, 1.5);
        cairo_line_to(cr, 1, 5.8);
        cairo_line_to(cr, 2.6, 5.8);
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
    // A tab hanging from the top edge, framed like the icon square: a plum drop shadow, a
    // pink frame and a pale inner well. Only its bottom-left corner is on screen, round; the
    // top and right run past the edges.
    const double bodyH = h - 3.5;
    c.roundedRect(1, -20, w + 20, bodyH + 2.75 + 20, 14);
    c.fill(plum.withAlpha(0.35));
    c.roundedRect(0.75, -20, w + 20, bodyH + 20, 14);
    c.fillLinear(0, 0, 0, bodyH, {{0.0, pinkMid}, {1.0, pinkStrong.darker(0.08)}}, true);
    c.outline();
    // The frame's darker bottom edge, as on the buttons.
    c.save();
    c.roundedRect(0.75, -20, w + 20, bodyH + 20, 14);
    cairo_clip(c.cr());
    c.roundedRect(0, bodyH - 3.0, w, 6, 0);
    c.fill(pinkDeep.withAlpha(0.45));
    c.restore();
    c.roundedRect(0.75, -20, w + 20, bodyH + 20, 14);
    c.outline();
    const double in = 4.0;
    c.roundedRect(in, -20, w + 20, bodyH - 1.5 - in + 20, 10);
    c.fillLinear(0, 0, 0, bodyH - in,
                 {{0.0, white}, {0.6, cream}, {1.0, pinkLight.mix(cream, 0.4)}}, true);
    c.stroke(plum, 1.2);
    // Gloss along the well's lower left, where the light catches its rim.
    c.roundedRect(in + 3, 3, 2.5, bodyH - in - 12, 1.25);
    c.fill(white.withAlpha(0.8));
}

}  // namespace assetgen::art::home
