/*
 * Paints the object Maskovel holds, chosen by the look's prop field. drawProp passes the hand
 * point to each prop but the guitar. Most props start near that point and run to a far end at
 * fixed coordinates, so moving the hand stretches or tilts them instead of shifting them. Parts
 * are painted back to front, with later ones hiding the joints of earlier ones.
 */
#include <cmath>

#include "HeroGearArt.h"
#include "HeroPen.h"

namespace assetgen::art::hero {

using namespace palette;

namespace {

void controller(Canvas& c, const HeroLook& l, Pt h) {
    // The controller moves whole with the hand: from (31.2, 19.4) its centre is (34.2, 16.8).
    const Pt m{h.x + 3.0, h.y - 2.6};
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    c.roundedRect(m.x - 4.6, m.y - 2.4, 9.2, 4.4, 2.2);
    c.circle(m.x - 3.2, m.y + 1.6, 1.8);
    c.circle(m.x + 3.2, m.y + 1.6, 1.8);
    shade(c, m.x, m.y, 5, l.gear.lighter(0.15));
    line(c, {m.x - 3.6, m.y}, {m.x - 1.6, m.y}, white, 0.8);
    line(c, {m.x - 2.6, m.y - 1.0}, {m.x - 2.6, m.y + 1.0}, white, 0.8);
    cairo_new_path(cr);
    c.circle(m.x + 2.0, m.y + 0.6, 0.7);
    c.fill(l.gearTrim);
    cairo_new_path(cr);
    c.circle(m.x + 3.4, m.y - 0.6, 0.7);
    c.fill(pinkStrong);
}

void starWand(Canvas& c, Pt h) {
    // Begins a little below and left of the hand so the stick passes through the grip. Its far end
    // is covered by the star painted next.
    tube(c, {h.x - 1.0, h.y + 1.6}, {36.2, 5.2}, ink::brown.lighter(0.2), 1.9);
    star(c, 37.0, 4.3, 3.4, 0.2);
    shade(c, 37, 4.3, 3.4, ink::gold);
    gloss(c, 36.0, 3.5, 0.8, 0.6, 0.9);
    star(c, 42.4, 6.6, 1.1);
    c.fill(white);
    star(c, 33.0, 2.2, 0.8);
    c.fill(white);
}

void sword(Canvas& c, Pt h) {
    // Two corners follow the hand and two are fixed at the tip, so the blade narrows towards the
    // upper right.
    polygon(c, {{h.x + 1.0, h.y - 2.2}, {h.x + 2.8, h.y - 0.8}, {40.6, 2.2}, {39.4, 1.4}});
    c.fillLinear(h.x, h.y, 40, 1, {{0.0, white}, {1.0, ink::silver}}, true);
    c.outline();
    // The guard goes on after the blade to cover its base.
    tube(c, {h.x - 0.4, h.y - 2.6}, {h.x + 3.6, h.y + 0.8}, ink::gold, 2.2);
}

void balloon(Canvas& c, Pt h) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, h.x, h.y);
    cairo_curve_to(cr, 34.0, 17.0, 36.0, 14.0, 39.2, 11.4);
    c.stroke(plum, 0.7);
    cairo_new_path(cr);
    c.ellipse(40.2, 6.6, 4.4, 5.0);
    shade(c, 40.2, 6.6, 4.6, ink::red);
    // The knot overlaps the balloon's lowest point at y = 11.6 and hides the end of the string.
    polygon(c, {{39.4, 11.4}, {40.8, 11.4}, {40.1, 12.4}});
    flat(c, ink::red, 0.8);
    gloss(c, 38.6, 4.6, 1.2, 1.7, 0.75);
}

void whisk(Canvas& c, Pt h) {
    // All three dark loops come before any silver one; painting each loop complete would run plum
    // lines across the silver of its neighbours.
    for (double dx : {-1.4, 0.0, 1.4}) {
        cairo_new_path(c.cr());
        c.save();
        cairo_translate(c.cr(), 36.0, 5.6);
        cairo_rotate(c.cr(), 0.55);
        c.ellipse(dx * 0.6, 0, 1.2 + std::abs(dx) * 0.6, 4.0);
        // The rotated points are already in the path, which restore does not undo, so the stroke
        // happens in normal coordinates.
        c.restore();
        c.stroke(plum, 1.5);
    }
    for (double dx : {-1.4, 0.0, 1.4}) {
        cairo_new_path(c.cr());
        c.save();
        cairo_translate(c.cr(), 36.0, 5.6);
        cairo_rotate(c.cr(), 0.55);
        c.ellipse(dx * 0.6, 0, 1.2 + std::abs(dx) * 0.6, 4.0);
        c.restore();
        c.stroke(ink::silver, 0.6);
    }
    // Ends at the lower tip of the loops, about (33.9, 9.0), and covers where they meet.
    tube(c, {h.x, h.y + 1.0}, {34.2, 8.8}, ink::red, 2.4);
}

void scepter(Canvas& c, Pt h) {
    tube(c, {h.x - 1.6, h.y + 2.8}, {35.4, 4.8}, ink::gold, 2.0);
    cairo_new_path(c.cr());
    c.circle(35.8, 4.6, 2.4);
    shade(c, 35.8, 4.6, 2.4, pinkStrong);
    gloss(c, 35.1, 3.8, 0.7, 0.6, 0.9);
    // The tip's base at y = 2.6 lies just inside the ball, whose top is at 2.2, so no gap shows.
    polygon(c, {{34.9, 2.6}, {35.8, 1.4}, {36.7, 2.6}});
    flat(c, ink::gold, 0.8);
}

void guitar(Canvas& c, const HeroLook& l) {
    // Neck up to the right, headstock at its end.
    tube(c, {31.0, 16.4}, {41.6, 6.6}, ink::brown.lighter(0.15), 2.2);
    polygon(c, {{40.6, 7.0}, {42.2, 4.4}, {44.4, 4.8}, {42.6, 7.8}});
    flat(c, ink::ink, 1.0);
    // Two-bump body across Trundi's crest, strings and a sound hole.
    cairo_new_path(c.cr());
    // Both circles share one path, so a single gradient runs across the whole body.
    c.circle(28.4, 19.0, 3.4);
    c.circle(31.4, 16.6, 2.7);
    shade(c, 29.5, 17.5, 4.5, l.gear);
    cairo_new_path(c.cr());
    c.circle(29.6, 18.0, 1.0);
    c.fill(ink::ink);
    line(c, {27.0, 20.4}, {33.0, 14.8}, white.withAlpha(0.8), 0.35);
    line(c, {26.4, 21.0}, {27.6, 20.4}, ink::ink, 1.2);
}

void lasso(Canvas& c, Pt h) {
    const Color rope = Color::hex(0xE0B878);
    // Rope and loop are both drawn in plum first, then both in the rope colour, so no dark line
    // cuts the join. Widths 2.0 and 0.8 leave an edge of 0.6 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        const Color col = pass == 0 ? plum : rope;
        const double w = pass == 0 ? 2.0 : 0.8;
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), h.x, h.y);
        cairo_curve_to(c.cr(), h.x + 2, h.y - 3, h.x + 3, h.y - 5, 35.6, 6.4);
        c.stroke(col, w);
        cairo_new_path(c.cr());
        c.save();
        cairo_translate(c.cr(), 39.4, 5.0);
        cairo_rotate(c.cr(), -0.25);
        c.ellipse(0, 0, 5.6, 2.4);
        c.restore();
        c.stroke(col, w);
    }
}

}  // namespace

// `hand` must be the same point the arm is drawn to, or the prop floats free of it.
void drawProp(Canvas& c, const HeroLook& l, Pt hand) {
    switch (l.prop) {
        case Prop::None:
            break;
        case Prop::Controller:
            controller(c, l, hand);
            break;
        case Prop::StarWand:
            starWand(c, hand);
            break;
        case Prop::Sword:
            sword(c, hand);
            break;
        case Prop::Balloon:
            balloon(c, hand);
            break;
        case Prop::Whisk:
            whisk(c, hand);
            break;
        case Prop::Scepter:
            scepter(c, hand);
            break;
        case Prop::Guitar:
            guitar(c, l);
            break;
        case Prop::Lasso:
            lasso(c, hand);
            break;
    }
}

}  // namespace assetgen::art::hero
