/*
 * Draws a single and a beamed music note at fixed point coordinates, which do not scale with the
 * canvas. Both go over the same parts twice, first in widened plum and then in pink, and finish
 * with the heads and their glints so that these cover the stem ends.
 */
#include "NoteArt.h"

#include <cmath>

#include "HazardShapes.h"

namespace assetgen::art::hazards {

using namespace palette;

namespace {

/// A note head: a tilted ellipse.
void headPath(Canvas& c, double x, double y, double rx, double ry) {
    c.save();
    cairo_translate(c.cr(), x, y);
    // A negative angle lifts the right end, as y points down.
    cairo_rotate(c.cr(), -0.4);
    c.ellipse(0, 0, rx, ry);
    c.restore();
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

const Color kNote = pinkStrong;
constexpr double kOutline = 1.5;

}  // namespace

void paintSingleNote(Canvas& c) {
    cairo_t* cr = c.cr();
    const double hx = 3.9;
    const double hy = 10.6;
    const double stemX = 6.5;
    // Kept as a lambda because stroking uses up the path, and the flag is needed once for each
    // pass.
    auto flag = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, stemX, 2.0);
        cairo_curve_to(cr, stemX + 0.6, 4.2, stemX + 2.8, 4.6, stemX + 2.2, 8.0);
    };
    // Plum underlay one outline wider on every side, then the pink on top, so the pieces
    // share one outline.
    headPath(c, hx, hy, 2.9, 2.1);
    c.fill(plum, true);
    c.stroke(plum, 2 * kOutline);
    line(cr, stemX, hy - 0.5, stemX, 2.0);
    // A stroke spreads evenly to both sides: 1.2 + 3.0 = 4.2 wide leaves 1.5 of plum on each side
    // of the pink stem.
    c.stroke(plum, 1.2 + 2 * kOutline);
    flag();
    c.stroke(plum, 1.3 + 2 * kOutline);

    // No pink may go down before the last plum, or a later underlay would cover it.
    line(cr, stemX, hy - 0.5, stemX, 2.0);
    c.stroke(kNote, 1.2);
    flag();
    c.stroke(kNote, 1.3);
    headPath(c, hx, hy, 2.9, 2.1);
    c.fillRadial(hx - 1.2, hy - 1.0, 0.2, hx, hy, 3.2,
                 {{0.0, pinkLight}, {0.5, kNote}, {1.0, pinkDeep}});
    c.circle(hx - 1.1, hy - 0.7, 0.7);
    c.fill(white.withAlpha(0.85));
}

void paintBeamedNotes(Canvas& c) {
    cairo_t* cr = c.cr();
    const double heads[][2] = {{3.6, 11.0}, {10.4, 9.8}};
    const double stemsX[] = {6.1, 12.9};
    const double beamL = 2.4;
    const double beamR = 1.4;
    auto beam = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, stemsX[0], beamL);
        cairo_line_to(cr, stemsX[1], beamR);
        cairo_line_to(cr, stemsX[1], beamR + 2.0);
        cairo_line_to(cr, stemsX[0], beamL + 2.0);
        cairo_close_path(cr);
    };
    for (int i = 0; i < 2; ++i) {
        headPath(c, heads[i][0], heads[i][1], 2.7, 2.0);
        c.fill(plum, true);
        c.stroke(plum, 2 * kOutline);
        // Each stem ends on the beam's slanted upper edge, at 2.4 on the left and 1.4 on the
        // right.
        line(cr, stemsX[i], heads[i][1] - 0.5, stemsX[i], i == 0 ? beamL : beamR);
        c.stroke(plum, 1.1 + 2 * kOutline);
    }
    beam();
    c.fill(plum, true);
    c.stroke(plum, 2 * kOutline);

    for (int i = 0; i < 2; ++i) {
        line(cr, stemsX[i], heads[i][1] - 0.5, stemsX[i], i == 0 ? beamL : beamR);
        c.stroke(kNote, 1.1);
    }
    beam();
    // Spans the slanted beam from its highest point, 1.4, to its lowest, 4.4.
    c.fillLinear(0, beamR, 0, beamL + 2.0, {{0.0, pinkMid}, {1.0, kNote}});
    for (const auto& h : heads) {
        headPath(c, h[0], h[1], 2.7, 2.0);
        c.fillRadial(h[0] - 1.1, h[1] - 0.9, 0.2, h[0], h[1], 3.0,
                     {{0.0, pinkLight}, {0.5, kNote}, {1.0, pinkDeep}});
        c.circle(h[0] - 1.0, h[1] - 0.6, 0.65);
        c.fill(white.withAlpha(0.85));
    }
}

}  // namespace assetgen::art::hazards
