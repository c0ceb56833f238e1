/*
 * Paints a vinyl record sending sound waves towards floating notes, on a sky with sun rays.
 * musicScene works from back to front, so later pieces lie over earlier ones. In the notes, stems
 * go down first and fillNote sets the heads over their feet. Stems, flags and beams get their plum
 * rim from a wide stroke under the colour, and since a stroke uses up the path, each shape is laid
 * out twice.
 */
#include <cmath>
#include <numbers>

#include "CardPieces.h"
#include "CardScenes.h"

namespace assetgen::art::cards {

using namespace palette;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Color kVinyl = Color::hex(0x2B1526);

void record(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    c.circle(cx + 1.5, cy + 2.5, r);
    c.fill(plum.withAlpha(0.3));
    c.circle(cx, cy, r);
    // The trailing true keeps the circle as the current path, so the outline can trace the same
    // disc.
    c.fillRadial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r,
                 {{0.0, kVinyl.lighter(0.22)}, {0.7, kVinyl}, {1.0, kVinyl.darker(0.3)}}, true);
    c.outline();
    // Grooves.
    for (double g = r * 0.45; g < r - 1.5; g += 2.2) {
        // With r at 26 the radii run from 11.7 to 22.7 in six rings, clear of the label's 9.36.
        c.circle(cx, cy, g);
        c.stroke(white.withAlpha(0.07), 0.6);
    }
    // Two sheen wedges, the top-left one brighter.
    for (int i = 0; i < 2; ++i) {
        // Angles turn clockwise because y grows downwards: 1.1 pi (198 degrees) points left and a
        // little up, 0.1 pi (18 degrees) the opposite way. Each wedge spans 0.45 radians, about 26
        // degrees.
        const double a = i == 0 ? kPi * 1.1 : kPi * 0.1;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r - 2, a, a + 0.45);
        cairo_arc_negative(cr, cx, cy, r * 0.45, a + 0.45, a);
        cairo_close_path(cr);
        c.fill(white.withAlpha(i == 0 ? 0.22 : 0.1));
    }
    // The label, pink with a ribbon, and the hole.
    const double lr = r * 0.36;
    c.circle(cx, cy, lr);
    c.fillRadial(cx - lr * 0.4, cy - lr * 0.4, 0, cx, cy, lr,
                 {{0.0, pinkLight}, {0.55, pinkMid}, {1.0, pinkStrong}}, true);
    c.stroke(plum, 1.0);
    c.circle(cx, cy, lr * 0.7);
    c.stroke(white.withAlpha(0.5), 0.6);
    c.circle(cx, cy, 1.6);
    c.fill(cream, true);
    c.stroke(plum, 0.8);
}

/// A note head, tilted like a written note, centred on (x, y).
void noteHead(Canvas& c, double x, double y, double size) {
    c.save();
    cairo_translate(c.cr(), x, y);
    cairo_rotate(c.cr(), -0.35);
    c.ellipse(0, 0, size * 0.62, size * 0.45);
    // Restoring drops the tilt but not the path, which cairo keeps outside its saved state. The
    // caller can still fill and stroke the tilted ellipse, with gradient points given in untilted
    // coordinates.
    c.restore();
}

void stem(Canvas& c, double x, double y0, double y1, double width, Color color) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x, y0);
        cairo_line_to(c.cr(), x, y1);
        pass == 0 ? c.stroke(plum, width + 2.4) : c.stroke(color, width);
    }
}

void fillNote(Canvas& c, double x, double y, double size, Color color) {
    noteHead(c, x, y, size);
    c.fillLinear(x - size, y - size, x + size, y + size,
                 {{0.0, color.lighter(0.35)}, {0.5, color}, {1.0, color.darker(0.2)}}, true);
    c.outline();
    noteHead(c, x - size * 0.18, y - size * 0.14, size * 0.35);
    c.fill(white.withAlpha(0.7));
}

/// An eighth note: head at (x, y), stem up, a curled flag.
void eighthNote(Canvas& c, double x, double y, double size, Color color) {
    const double sx = x + size * 0.52;
    const double top = y - size * 2.6;
    stem(c, sx, y - size * 0.2, top, size * 0.28, color);
    cairo_t* cr = c.cr();
    auto flag = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, sx, top);
        cairo_curve_to(cr, sx + size * 0.2, top + size * 0.7, sx + size * 1.3, top + size * 0.8,
                       sx + size * 0.8, top + size * 1.9);
        cairo_curve_to(cr, sx + size * 0.9, top + size * 1.1, sx + size * 0.4, top + size * 0.9, sx,
                       top + size * 0.8);
        cairo_close_path(cr);
    };
    flag();
    c.stroke(plum, 2.4);
    flag();
    c.fill(color);
    fillNote(c, x, y, size, color);
}

/// Two eighth notes joined by a beam, heads at (x, y) and (x + gap, y - rise).
void beamedPair(Canvas& c, double x, double y, double gap, double rise, double size, Color color) {
    const double h = size * 2.5;
    const double s0 = x + size * 0.52;
    const double s1 = s0 + gap;
    cairo_t* cr = c.cr();
    auto beam = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, s0 - size * 0.14, y - h);
        // Subtracting rise lifts the right end: with y 46, size 6 and rise 4 the beam's top edge
        // climbs from 31 to 27.
        cairo_line_to(cr, s1 + size * 0.14, y - rise - h);
        cairo_line_to(cr, s1 + size * 0.14, y - rise - h + size * 0.55);
        cairo_line_to(cr, s0 - size * 0.14, y - h + size * 0.55);
        cairo_close_path(cr);
    };
    beam();
    c.stroke(plum, 2.4);
    // The stems go between the beam's outline and its fill, so the fill hides their rims where
    // they meet the beam. The 0.5 ends them just under its top edge.
    stem(c, s0, y - size * 0.2, y - h + 0.5, size * 0.28, color);
    stem(c, s1, y - rise - size * 0.2, y - rise - h + 0.5, size * 0.28, color);
    beam();
    c.fill(color);
    fillNote(c, x, y, size, color);
    fillNote(c, x + gap, y - rise, size, color);
}

}  // namespace

void musicScene(Canvas& c, double w, double h) {
    cairo_new_path(c.cr());
    cairo_rectangle(c.cr(), 0, 0, w, h);
    c.fillLinear(0, 0, 0, h,
                 {{0.0, skyBlueHint.mix(white, 0.2)}, {0.6, skyHorizon}, {1.0, skyTop}});
    sunburst(c, 44, h / 2, w * 0.7, 14, white.withAlpha(0.55));
    // Sound waves spreading from the record.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), 44, h / 2, 32 + i * 6, -0.5, 0.5);
        c.stroke(Color::hex(0x29B6F6).withAlpha(0.45 - i * 0.12), 1.5);
    }
    // The x positions from here on are fixed and do not follow w, so a card of another width needs
    // them placed anew.
    record(c, 42, h / 2, 26);
    beamedPair(c, 80, 46, 14, 4, 6.0, pinkStrong);
    eighthNote(c, 102, 24, 5.2, orbLight);
    eighthNote(c, 14, 14, 3.8, pinkMid);
    sparkle(c, 110, 48, 2.6, white);
    sparkle(c, 76, 10, 2.2, white);
    sparkle(c, 70, 55, 1.8, white);
}

}  // namespace assetgen::art::cards
