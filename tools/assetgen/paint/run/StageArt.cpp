/*
 * Paints the stage scenery: a concert hall with lamps and a crowd, a set of blue light cones, and
 * an animated strip of floor lamps. Everything is layered from back to front, so the order of the
 * blocks decides what covers what. The hall and the floor tile sideways: single shapes are
 * repeated at the wrap offsets, while full-width bands simply run past both edges. The hall's
 * scatter comes from one generator used first for the wall lights and then for the crowd, so an
 * added or removed draw changes everything after it. The floor depends only on its size and frame
 * numbers.
 */
#include "StageArt.h"

#include <cmath>
#include <utility>
#include <vector>

#include "Rng.h"
#include "RunShapes.h"

namespace assetgen::art::run {

using namespace palette;

namespace {

/// A light cone from (x, y) along `angle` (π/2 = straight down), `length` long, half as wide
/// as halfTop at its lamp and halfBottom at its far end; fades along its length.
void beam(Canvas& c, double x, double y, double angle, double length, double halfTop,
          double halfBottom, Color col, double alpha) {
    cairo_t* cr = c.cr();
    const double ux = std::cos(angle);
    const double uy = std::sin(angle);
    // (nx, ny) is the unit vector across the beam. For a beam pointing straight down it is (−1,
    // 0), so the path starts at the left side of the lamp.
    const double nx = -uy;
    const double ny = ux;
    const double ex = x + ux * length;
    const double ey = y + uy * length;
    cairo_new_path(cr);
    cairo_move_to(cr, x + nx * halfTop, y + ny * halfTop);
    cairo_line_to(cr, ex + nx * halfBottom, ey + ny * halfBottom);
    cairo_line_to(cr, ex - nx * halfBottom, ey - ny * halfBottom);
    cairo_line_to(cr, x - nx * halfTop, y - ny * halfTop);
    cairo_close_path(cr);
    // The gradient runs along the beam's own axis, so a slanted beam fades with distance from its
    // lamp and reaches zero alpha at its far end.
    c.fillLinear(
        x, y, ex, ey,
        {{0.0, col.withAlpha(alpha)}, {0.6, col.withAlpha(alpha * 0.45)}, {1.0, col.withAlpha(0)}});
}

/// A soft beam: nested cones, each narrower and a little stronger, so the core is brightest.
void softBeam(Canvas& c, double x, double y, double angle, double length, double halfTop,
              double halfBottom, Color col, double alpha) {
    // All four cones get the same alpha; the bright core comes from their overlap. With alpha
    // 0.12, four layers add up to about 0.40 at the lamp, against 0.12 at the outer rim. The inner
    // cones are also paler.
    for (double f : {1.0, 0.72, 0.45, 0.22}) {
        beam(c, x, y, angle, length, halfTop * f, halfBottom * f, col.lighter(0.4 * (1 - f)),
             alpha);
    }
}

/// One concert-goer seen from behind: head and shoulders, maybe an arm raised with a glow
/// stick. (x, top) is the top of the head.
void fan(Canvas& c, double x, double top, double headR, Color body, int pose, Color stick) {
    cairo_t* cr = c.cr();
    // The sign of pose picks the side of the raised arm, positive for right and negative for left;
    // zero means no arm.
    if (pose != 0) {
        const double side = pose > 0 ? 1.0 : -1.0;
        const double sx = x + side * headR * 1.2;
        const double hx = x + side * headR * 2.0;
        const double hy = top - headR * 1.2;
        cairo_new_path(cr);
        cairo_move_to(cr, sx, top + headR * 2.4);
        cairo_curve_to(cr, sx + side * 2, top + headR, hx, top + headR * 0.4, hx, hy);
        // The arm goes down before the body, so the shoulders hide its lower end. For a head
        // radius of 6 the hand is 12 points to the side and 7.2 above the top of the head.
        c.stroke(body, headR * 0.9);
        glow(c, hx, hy - 3, 6, stick, 0.6, 0.3, 0.25);
        cairo_new_path(cr);
        cairo_move_to(cr, hx, hy);
        cairo_line_to(cr, hx + side * 1.2, hy - 6);
        c.stroke(stick.lighter(0.5), 1.6);
    }
    c.ellipse(x, top + headR * 3.4, headR * 2.0, headR * 1.6);
    c.fill(body);
    c.circle(x, top + headR, headR);
    c.fill(body);
    // Rim light on the upper left of the head.
    cairo_new_path(cr);
    // Cairo angles grow clockwise on screen from the right, so this arc runs from just past left
    // to just short of the top. The reduced radius keeps the 1 point stroke inside the head.
    cairo_arc(cr, x, top + headR, headR - 0.6, 3.14159 * 1.05, 3.14159 * 1.45);
    c.stroke(body.lighter(0.35), 1.0);
}

}  // namespace

void paintConcertHall(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    const double period = stripPeriod(w);
    cairo_t* cr = c.cr();
    const double deckTop = 199;
    const double deckEdge = 211;

    // Back wall.
    cairo_rectangle(cr, 0, 0, w, deckTop + 1);
    c.fillLinear(
        0, 0, 0, deckTop,
        {{0.0, hall.darker(0.25)}, {0.55, hall.mix(stagePurple, 0.55)}, {1.0, stagePurple}});

    // A wall of small lights, dimmer towards the top.
    Rng rng("screenBg_bg");
    // A multiple of 3, so the colour pattern below, which repeats every three columns, carries on
    // unbroken where the strip repeats.
    const int cols = 48;
    for (int row = 0; row < 15; ++row) {
        const double y = 42 + row * 10.5;
        for (int col = 0; col < cols; ++col) {
            // Odd rows are shifted by half a column, which staggers the lights like bricks.
            const double x = (col + (row % 2) * 0.5) * period / cols;
            const bool pink = (col + row) % 3 != 0;
            // Drawn once per light, outside the wrap loop, so that all copies of a light are
            // equally bright. Alpha lies between 0.054 and 0.189 in the top row and between 0.12
            // and 0.42 in the bottom one.
            const double a = rng.range(0.12, 0.42) * (0.45 + 0.55 * row / 14.0);
            for (double dx : wrapOffsets(period)) {
                c.circle(x + dx, y, 1.15);
                c.fill((pink ? pinkMid : beamBlue).withAlpha(a));
            }
        }
    }
    // Vertical seams between the wall's panels.
    for (int i = 0; i < 8; ++i) {
        const double x = (i + 0.5) * period / 8;
        for (double dx : wrapOffsets(period)) {
            cairo_rectangle(cr, x + dx - 1, 26, 2, deckTop - 26);
            c.fill(hall.withAlpha(0.55));
        }
    }

    // Beams from the lamps on the truss.
    const int lamps = 8;
    for (int i = 0; i < lamps; ++i) {
        const double x = (i + 0.25) * period / lamps;
        // Angles above π/2 lean left. Even lamps therefore reach about 63 points to the left over
        // their 200 points, and odd ones about 51 to the right.
        const double angle = kPi / 2 + (i % 2 == 0 ? 0.32 : -0.26);
        const Color col = i % 2 == 0 ? pinkMid : beamBlue;
        for (double dx : wrapOffsets(period)) {
            softBeam(c, x + dx, 26, angle, 200, 3, 30, col, 0.12);
        }
    }

    // Truss: two tubes braced by zigzag struts.
    const int struts = 40;
    // The strut count is even, so the zigzag ends at the height where it began and the copies join
    // up. The first cairo_line_to on an empty path acts as a move.
    for (double dx : wrapOffsets(period)) {
        cairo_new_path(cr);
        for (int i = 0; i <= struts; ++i) {
            const double x = i * period / struts + dx;
            cairo_line_to(cr, x, i % 2 == 0 ? 6 : 18);
        }
        // The wide dark stroke keeps the path for the thinner steel one, leaving a dark border of
        // 0.9 points on each side.
        c.stroke(plum, 3.2, true);
        c.stroke(steel.darker(0.25), 1.4);
    }
    for (double y : {4.5, 16.5}) {
        // The tubes are painted over the zigzag and cover its corners at y 6 and 18. Running 2
        // points past both edges keeps the end lines of the outline out of the picture.
        cairo_rectangle(cr, -2, y, w + 4, 3.2);
        c.fillLinear(0, y, 0, y + 3.2, {{0.0, steel.lighter(0.4)}, {1.0, steel.darker(0.2)}}, true);
        c.outline();
    }
    // Lamp cans hanging from the lower tube.
    for (int i = 0; i < lamps; ++i) {
        const double x = (i + 0.25) * period / lamps;
        const Color col = i % 2 == 0 ? pinkMid : beamBlue;
        for (double dx : wrapOffsets(period)) {
            // The glow comes before the can, so the light spreads from behind it and does not wash
            // over the metal.
            glow(c, x + dx, 27, 10, col.lighter(0.4), 0.7, 0.3, 0.3);
            c.roundedRect(x + dx - 4.5, 19, 9, 7.5, 2);
            c.fillLinear(0, 19, 0, 26.5, {{0.0, steel.darker(0.2)}, {1.0, plum.lighter(0.1)}},
                         true);
            c.stroke(plum, 1.2);
            c.ellipse(x + dx, 26.4, 3.6, 1.4);
            c.fill(col.lighter(0.6));
        }
    }

    // Stage deck: lit top, neon edge, dark front.
    cairo_rectangle(cr, -2, deckTop, w + 4, deckEdge - deckTop);
    c.fillLinear(0, deckTop, 0, deckEdge,
                 {{0.0, stagePurple.lighter(0.25)}, {1.0, stagePurple.darker(0.1)}}, true);
    c.outline();
    cairo_rectangle(cr, -2, deckEdge, w + 4, h - deckEdge + 2);
    c.fillLinear(0, deckEdge, 0, h, {{0.0, hall.mix(stagePurple, 0.45)}, {1.0, hall.darker(0.3)}});
    cairo_rectangle(cr, -2, deckEdge - 4, w + 4, 10);
    // The halo is strongest at its middle, one point below deckEdge, and fades out both ways; the
    // solid neon line is then laid on top.
    c.fillLinear(0, deckEdge - 4, 0, deckEdge + 6,
                 {{0.0, pinkStrong.withAlpha(0)},
                  {0.5, pinkStrong.withAlpha(0.45)},
                  {1.0, pinkStrong.withAlpha(0)}});
    cairo_rectangle(cr, -2, deckEdge - 0.8, w + 4, 1.8);
    c.fill(pinkLight);

    // The crowd: a back row and a front row, in silhouette.
    for (int rowIdx = 0; rowIdx < 2; ++rowIdx) {
        const int count = rowIdx == 0 ? 34 : 28;
        const Color body =
            rowIdx == 0 ? stagePurple.mix(pinkDeep, 0.12).darker(0.12) : hall.darker(0.35);
        for (int i = 0; i < count; ++i) {
            // A jitter of at most 0.2 of a step each way keeps neighbours at least 0.6 of a step
            // apart, so the crowd stays in order without large gaps. All random values are taken
            // before the wrap loop, so a fan cut by one edge continues as the same figure at the
            // other.
            const double x = (i + rowIdx * 0.5 + rng.range(-0.2, 0.2)) * period / count;
            const double top = (rowIdx == 0 ? 224 : 234) + rng.range(-3, 3);
            const double headR = rowIdx == 0 ? rng.range(5.2, 6.2) : rng.range(6.5, 7.8);
            // Gives 0 to 5: 0 raises the left arm, 1 the right, and the other four none, so about
            // a third of the fans hold up a stick.
            const int pick = static_cast<int>(rng.range(0, 6));
            const int pose = pick == 0 ? -1 : (pick == 1 ? 1 : 0);
            const Color stick = i % 2 == 0 ? pinkMid : beamBlue;
            for (double dx : wrapOffsets(period)) {
                fan(c, x + dx, top, headR, body, pose, stick);
            }
        }
    }
}

void paintBlueBeams(Canvas& c) {
    cairo_t* cr = c.cr();
    const double h = c.height();
    // The cones are collected in a temporary group so that one downward fade can be applied to all
    // of them together.
    cairo_push_group(cr);
    // Each beam: lamp x, x where it leaves the bottom edge, half widths there, strength.
    const double cones[3][5] = {
        {30, 24, 5, 21, 0.16}, {72, 78, 6, 25, 0.18}, {100, 104, 3.5, 13, 0.14}};
    for (const auto& bm : cones) {
        const double top = bm[0];
        const double bottomX = bm[1];
        const double halfTop = bm[2];
        const double halfBottom = bm[3];
        const double alpha = bm[4];
        // The beam starts 4 points above the picture, which hides its flat upper end, and is aimed
        // so that its axis crosses the bottom edge at bottomX.
        const double angle = std::atan2(h + 4, bottomX - top);
        const double length = std::hypot(h + 4, bottomX - top);
        for (double f : {1.0, 0.7, 0.42, 0.18}) {
            const double ux = std::cos(angle);
            const double uy = std::sin(angle);
            cairo_new_path(cr);
            cairo_move_to(cr, top - uy * halfTop * f, -4 + ux * halfTop * f);
            cairo_line_to(cr, top + ux * length - uy * halfBottom * f,
                          -4 + uy * length + ux * halfBottom * f);
            cairo_line_to(cr, top + ux * length + uy * halfBottom * f,
                          -4 + uy * length - ux * halfBottom * f);
            cairo_line_to(cr, top + uy * halfTop * f, -4 - ux * halfTop * f);
            cairo_close_path(cr);
            c.fill(beamBlue.lighter(0.5 * (1 - f)).withAlpha(alpha));
        }
    }
    // Popping the group hands its pattern to this function, which has to destroy it, just like the
    // fade pattern.
    cairo_pattern_t* beams = cairo_pop_group(cr);
    // Fade the beams out downwards.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 0, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 0.55, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, 0, 0, 0, 0.0);
    cairo_set_source(cr, beams);
    // Only the alpha of the fade counts in a mask. A cone of alpha 0.16 comes out at about 0.096 a
    // little past half height and vanishes at the bottom edge.
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_pattern_destroy(beams);
    // Flares where the lamps are.
    for (const auto& [x, r] :
         {std::pair{30.0, 16.0}, std::pair{72.0, 18.0}, std::pair{100.0, 12.0}}) {
        // Drawn after the mask so the flares keep their full strength. They are centred on the top
        // edge, so only the lower half shows.
        glow(c, x, 0, r, beamBlue.lighter(0.55), 0.75, 0.3, 0.3);
    }
}

void paintStageFloor(Canvas& c, int frame, int frameCount) {
    const double w = c.width();
    const double h = c.height();
    const double period = stripPeriod(w);
    cairo_t* cr = c.cr();
    const double lip = 6.5;
    // Deck surface with boards receding.
    cairo_rectangle(cr, -2, 0.75, w + 4, lip);
    c.fillLinear(0, 0, 0, lip, {{0.0, stagePurple.lighter(0.35)}, {1.0, stagePurple.lighter(0.1)}});
    const int boards = 36;
    for (int i = 0; i < boards; ++i) {
        const double x = i * period / boards;
        for (double dx : wrapOffsets(period)) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + dx - 1.5, 1.5);
            cairo_line_to(cr, x + dx + 1.5, lip);
            c.stroke(stagePurple.darker(0.25).withAlpha(0.7), 0.8);
        }
    }
    // Front face.
    cairo_rectangle(cr, -2, lip, w + 4, h - lip + 2);
    c.fillLinear(0, lip, 0, h, {{0.0, stagePurple.darker(0.2)}, {1.0, hall.darker(0.2)}});
    // Neon edge along the lip.
    cairo_rectangle(cr, -2, lip - 0.5, w + 4, 2.4);
    c.fillLinear(0, lip - 0.5, 0, lip + 1.9, {{0.0, pinkLight}, {1.0, pinkStrong}});
    // House outline along the top edge and under the neon.
    cairo_new_path(cr);
    cairo_move_to(cr, -2, 0.75);
    cairo_line_to(cr, w + 2, 0.75);
    c.outline();
    cairo_new_path(cr);
    cairo_move_to(cr, -2, lip + 2.3);
    cairo_line_to(cr, w + 2, lip + 2.3);
    c.stroke(plum, 1.0);

    // Floor lights, one per panel, chasing to the right.
    const int lights = 18;  // a multiple of the frame count and even, so colours and chase tile
    const double step = period / lights;
    const double ly = lip + 2.3 + (h - lip - 2.3) / 2;
    // Avoids a division by zero in the remainder below. With a count of 1 the lag is 0 for every
    // lamp, so all are lit.
    const int n = frameCount > 0 ? frameCount : 1;
    for (int i = 0; i < lights; ++i) {
        const double x = (i + 0.5) * step;
        // The second remainder brings negative values back into 0 to n − 1, since i − frame can be
        // below zero. With n = 3 and frame 1, lamp 0 gets lag 2, lamp 1 gets 0 and is lit, and
        // lamp 2 gets 1. In frame 2 lamp 2 is lit, so the light moves right.
        const int lag = ((i - frame) % n + n) % n;
        // Lag 1 is the lamp that lights up in the next frame; it is fully dark just before, which
        // sharpens the step. The rest stay dim.
        const double level = lag == 0 ? 1.0 : (lag == 1 ? 0.0 : 0.3);
        const Color col = i % 2 == 0 ? pinkMid : beamBlue;
        for (double dx : wrapOffsets(period)) {
            // Panel seam.
            cairo_rectangle(cr, x + dx + step / 2 - 0.6, lip + 2.8, 1.2, h - lip - 2.8);
            c.fill(plum.withAlpha(0.7));
            if (level > 0.9) {
                glow(c, x + dx, ly, 12.5, col.lighter(0.35), 0.9, 0.4, 0.4);
            }
            c.circle(x + dx, ly, 5.2);
            c.fillLinear(0, ly - 5, 0, ly + 5,
                         {{0.0, steel.lighter(0.2)}, {1.0, steel.darker(0.45)}}, true);
            c.stroke(plum, 1.2);
            c.circle(x + dx, ly, 3.4);
            // The level slides the lens from a nearly black tint at 0 to a pale one at 1.
            const Color lens = col.darker(0.72).mix(col.lighter(0.45), level);
            // The bright spot sits up and to the left of the lens centre and scales with the
            // level, so a dark lamp has no highlight.
            c.fillRadial(x + dx - 1, ly - 1.2, 0.3, x + dx, ly, 3.4,
                         {{0.0, lens.lighter(0.5 * level)}, {1.0, lens}});
        }
    }
}

}  // namespace assetgen::art::run
