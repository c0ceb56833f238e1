/*
 * Paints a concert stage: a dark hall with glowing screens, blue lights hung from a truss, a
 * microphone and a crowd. stageScene calls four painters from back to front, and the later ones
 * cover loose ends left by the earlier ones. Apart from the canvas they share two heights,
 * kFloorTop and kTrussY, which keep the lamps on the truss and the microphone on the floor.
 */
#include "../Kit.h"
#include "CardPieces.h"
#include "CardScenes.h"

namespace assetgen::art::cards {

using namespace palette;

namespace {

constexpr double kFloorTop = 50.0;
constexpr double kTrussY = 6.0;

void hallAndScreens(Canvas& c, double w) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // One point taller than the floor line, so no gap opens where the stage meets the wall.
    cairo_rectangle(cr, 0, 0, w, kFloorTop + 1);
    c.fillLinear(0, 0, 0, kFloorTop,
                 {{0.0, hall}, {0.6, hall.mix(stagePurple, 0.55)}, {1.0, stagePurple}});
    // Three screens: a wide one at the back, two side ones, glowing pink.
    struct Screen {
        double x, y, w, h;
    };
    const Screen screens[] = {{38, 13, 42, 24}, {5, 17, 24, 20}, {89, 17, 24, 20}};
    for (const Screen& s : screens) {
        c.roundedRect(s.x - 2, s.y - 2, s.w + 4, s.h + 4, 4);
        c.fill(pinkMid.withAlpha(0.25));
        c.roundedRect(s.x, s.y, s.w, s.h, 2.5);
        c.fillLinear(s.x, s.y, s.x + s.w * 0.4, s.y + s.h,
                     {{0.0, pinkLight}, {0.5, pinkMid}, {1.0, pinkDeep}}, true);
        c.outline();
        // Scan lines keep them reading as screens at 1x.
        cairo_new_path(cr);
        for (double y = s.y + 3; y < s.y + s.h - 1; y += 3) {
            cairo_move_to(cr, s.x + 1.5, y);
            cairo_line_to(cr, s.x + s.w - 1.5, y);
        }
        c.stroke(white.withAlpha(0.15), 0.6);
    }
    // The band's mark on the main screen and hearts on the side ones.
    ribbon(c, 59, 15, 20);
    // The hearts sit at the centres of the side screens: 5 + 24 / 2 is 17 and 89 + 24 / 2 is 101.
    // Moving a screen means moving its heart too.
    kit::heart(c, 17, 27, 11, white.mix(pinkLight, 0.3));
    kit::heart(c, 101, 27, 11, white.mix(pinkLight, 0.3));
}

void truss(Canvas& c, double w) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_rectangle(cr, -2, kTrussY - 3, w + 4, 5);
    c.fillLinear(0, kTrussY - 3, 0, kTrussY + 2, {{0.0, steel}, {1.0, steel.darker(0.45)}}, true);
    c.stroke(plum, 1.0);
    cairo_new_path(cr);
    for (double x = 2; x < w; x += 6) {
        cairo_move_to(cr, x, kTrussY - 2.5);
        cairo_line_to(cr, x + 3, kTrussY + 1.5);
        cairo_line_to(cr, x + 6, kTrussY - 2.5);
    }
    c.stroke(plum.withAlpha(0.6), 0.6);
}

void beams(Canvas& c, double h) {
    const double lamps[] = {20, 45, 73, 98};
    // Each entry belongs to the lamp of the same index: the x where the beam reaches the bottom
    // edge, then its full width there. The first runs from lamp 20 to 46 and spreads from 33 to
    // 59, crossing its neighbour.
    const double targets[][2] = {{46, 26}, {22, 28}, {96, 28}, {70, 26}};
    cairo_t* cr = c.cr();
    for (int i = 0; i < 4; ++i) {
        const double x = lamps[i];
        const double tx = targets[i][0];
        const double spread = targets[i][1] / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 1.5, kTrussY + 3);
        cairo_line_to(cr, tx - spread, h);
        cairo_line_to(cr, tx + spread, h);
        cairo_line_to(cr, x + 1.5, kTrussY + 3);
        cairo_close_path(cr);
        c.fillLinear(x, kTrussY, tx, h,
                     {{0.0, beamBlue.withAlpha(0.7)},
                      {0.6, beamBlue.withAlpha(0.28)},
                      {1.0, beamBlue.withAlpha(0.1)}});
    }
    // The housings wait until all the beams are down, so they hide the narrow ends starting at
    // kTrussY + 3.
    for (const double x : lamps) {
        c.roundedRect(x - 3, kTrussY, 6, 4.5, 1.5);
        c.fill(steel.darker(0.5), true);
        c.stroke(plum, 1.0);
        c.ellipse(x, kTrussY + 4.5, 2.4, 1.2);
        c.fill(beamBlue.lighter(0.6));
    }
}

void floorAndCrowd(Canvas& c, double w, double h) {
    cairo_t* cr = c.cr();
    // The stage: a lit top and a dark front edge.
    cairo_new_path(cr);
    cairo_rectangle(cr, -2, kFloorTop, w + 4, 7);
    c.fillLinear(0, kFloorTop, 0, kFloorTop + 7,
                 {{0.0, stagePurple.lighter(0.35)}, {1.0, stagePurple.lighter(0.1)}}, true);
    c.stroke(plum, 1.0);
    cairo_new_path(cr);
    cairo_rectangle(cr, -2, kFloorTop + 7, w + 4, h - kFloorTop - 7 + 2);
    c.fillLinear(0, kFloorTop + 7, 0, h, {{0.0, hall.mix(stagePurple, 0.4)}, {1.0, hall}}, true);
    c.stroke(plum, 1.0);
    // Pools of light where the beams land.
    for (const double x : {22.0, 46.0, 70.0, 96.0}) {
        c.ellipse(x, kFloorTop + 3.5, 11, 2.5);
        c.fill(beamBlue.lighter(0.5).withAlpha(0.55));
    }
    // A microphone on its stand, centre stage.
    cairo_new_path(cr);
    cairo_move_to(cr, 59, kFloorTop + 3);
    cairo_line_to(cr, 59, kFloorTop - 14);
    c.stroke(plum, 2.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 59, kFloorTop + 3);
    cairo_line_to(cr, 59, kFloorTop - 14);
    c.stroke(steel, 1.0);
    c.ellipse(59, kFloorTop - 15.5, 1.8, 2.4);
    c.fill(steel.darker(0.3), true);
    c.stroke(plum, 1.0);
    // The crowd: a row of heads and raised hands in silhouette, rimmed by the stage light.
    auto crowd = [&] {
        cairo_new_path(cr);
        // Set inside the lambda so that both calls build the same crowd; a seed kept outside would
        // carry on, and the fill would not match its rim. Each figure draws two or three numbers,
        // so one extra draw changes everyone after it.
        std::uint32_t seed = 0x9E3779B9u;
        for (double x = 4; x < w + 4; x += 11) {
            const double y = h - 3 + 2.0 * nextUnit(seed);
            c.circle(x, y, 3.8);
            c.roundedRect(x - 5.5, y + 3, 11, 10, 4);
            if (nextUnit(seed) < 0.35) {
                const double hx = x + (nextUnit(seed) < 0.5 ? -4.5 : 4.5);
                c.roundedRect(hx - 1.1, y - 8, 2.2, 9, 1.1);
                c.circle(hx, y - 8, 1.6);
            }
        }
    };
    crowd();
    c.stroke(stagePurple.lighter(0.3), 1.5);
    crowd();
    c.fill(hall.darker(0.35));
}

}  // namespace

void stageScene(Canvas& c, double w, double h) {
    hallAndScreens(c, w);
    beams(c, h);
    // Follows the beams because its bar reaches down to 8 and covers the lamp tops, which start at
    // 6, so the lamps seem to hang from it.
    truss(c, w);
    // Comes last to hide the beams below kFloorTop, as they run on to h.
    floorAndCrowd(c, w, h);
}

}  // namespace assetgen::art::cards
