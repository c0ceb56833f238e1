/*
 * Paints the extras a HeroLook picks for this hero: a piece on top of the head, a pattern of marks
 * on the body and a small emblem. Each function switches on one enum of the look and draws at
 * fixed coordinates, so all three rely on the caller having set up the same drawing space.
 * drawTrundiTop is meant for two calls, one with `behind` true and one with it false, and each
 * kind of top answers just one of them. No clip is set here, so pattern marks land wherever their
 * coordinates fall.
 */
#include <cmath>

#include "../Kit.h"
#include "HeroGearArt.h"
#include "HeroPen.h"

namespace assetgen::art::hero {

using namespace palette;

namespace {

// The ribbon's middle points lie 1.5 straight above the base and just left of and below the tip,
// so the shape rises from its root before leaning over. The width runs from `width` at the base to
// 0.4 at the tip.
void feather(Canvas& c, Pt base, Pt tip, double width, Color color) {
    cairo_new_path(c.cr());
    ribbon(c, base, {base.x, base.y - 1.5}, {tip.x - 0.6, tip.y + 1.2}, tip, width, 0.4);
    shade(c, tip.x, tip.y, 2.5, color);
}

void stalk(Canvas& c, Pt base, Pt tip, Color knob) {
    // The lighter line is 1.3 narrower than the plum one under it, which leaves a 0.65 dark edge
    // on both sides. The knob comes last so that it covers the stalk's end.
    line(c, base, tip, plum, 2.0);
    line(c, base, tip, plum.lighter(0.3), 0.7);
    cairo_new_path(c.cr());
    c.circle(tip.x, tip.y, 1.3);
    shade(c, tip.x, tip.y, 1.3, knob);
}

}  // namespace

// Tuft, Ears and Horns paint only when `behind` is true, the other kinds only when it is false. A
// new kind must choose its pass the same way, or it is painted in both. A value without a case
// draws nothing.
void drawTrundiTop(Canvas& c, const HeroLook& l, bool behind) {
    switch (l.trundiTop) {
        case TrundiTop::Tuft:
            if (behind) {
                feather(c, {36.0, 21.6}, {34.4, 16.4}, 2.6, l.wing);
                feather(c, {37.6, 21.6}, {38.8, 17.0}, 2.4, l.wing.darker(0.06));
            }
            break;
        case TrundiTop::Ears:
            if (behind) {
                polygon(c, {{33.0, 22.0}, {32.0, 15.6}, {36.6, 20.6}});
                shade(c, 34, 18, 3, l.wing);
                polygon(c, {{37.0, 20.6}, {39.4, 15.6}, {40.6, 22.2}});
                shade(c, 39, 18, 3, l.wing);
            }
            break;
        case TrundiTop::Horns:
            if (behind) {
                feather(c, {34.0, 22.0}, {31.6, 16.0}, 2.6, Color::hex(0xFFF3C4));
                feather(c, {37.6, 21.6}, {37.6, 15.6}, 2.6, Color::hex(0xFFF3C4));
            }
            break;
        case TrundiTop::Antenna:
            if (!behind) {
                stalk(c, {36.4, 20.8}, {38.0, 15.6}, l.gearTrim);
            }
            break;
        case TrundiTop::BeeFeelers:
            if (!behind) {
                stalk(c, {35.2, 21.0}, {33.0, 16.0}, l.pattern);
                stalk(c, {38.0, 21.2}, {39.8, 16.4}, l.pattern);
            }
            break;
        case TrundiTop::Headphones:
            if (!behind) {
                cairo_new_path(c.cr());
                cairo_move_to(c.cr(), 32.0, 22.4);
                cairo_curve_to(c.cr(), 32.4, 16.8, 39.0, 16.6, 40.4, 22.0);
                c.stroke(plum, 2.8);
                cairo_new_path(c.cr());
                // The same curve is built again for the second stroke. 1.2 of colour over 2.8 of
                // plum leaves a 0.8 edge on each side.
                cairo_move_to(c.cr(), 32.0, 22.4);
                cairo_curve_to(c.cr(), 32.4, 16.8, 39.0, 16.6, 40.4, 22.0);
                c.stroke(l.gear.lighter(0.25), 1.2);
                cairo_new_path(c.cr());
                // Only the band's left end gets a cup. It spans y 21.4 to 27.4, so it covers the
                // band's end at y 22.4 and must be drawn after it.
                c.ellipse(31.8, 24.4, 2.2, 3.0);
                shade(c, 31.8, 24.4, 3, l.gear);
                cairo_new_path(c.cr());
                c.ellipse(31.6, 24.2, 1.1, 1.8);
                c.fill(l.gear.lighter(0.3));
                cairo_new_path(c.cr());
                c.circle(31.2, 25.8, 0.5);
                c.fill(l.gearTrim);
            }
            break;
        case TrundiTop::Goggles:
            if (!behind) {
                // The strap goes first because its right end lies inside the left lens: (34.0,
                // 21.4) is about 1.1 from the centre (35.0, 21.0), and the radius is 1.8.
                line(c, {29.0, 23.0}, {34.0, 21.4}, ink::ink, 1.6);
                for (const Pt& p : {Pt{35.0, 21.0}, Pt{38.6, 21.2}}) {
                    cairo_new_path(c.cr());
                    c.circle(p.x, p.y, 1.8);
                    c.fill(ink::glass, true);
                    c.stroke(plum, 1.1);
                    gloss(c, p.x - 0.5, p.y - 0.5, 0.6, 0.5, 0.9);
                }
            }
            break;
    }
}

void drawPattern(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    switch (l.trundiPattern) {
        case Pattern::None:
            break;
        case Pattern::Stripes:
            for (double x : {16.0, 23.0, 30.0}) {
                cairo_new_path(cr);
                // Both middle points sit 1.5 to the left of the ends, so the stripe bows left
                // while keeping an even width of 3.0.
                ribbon(c, {x, 16.0}, {x - 1.5, 24.0}, {x - 1.5, 32.0}, {x, 40.0}, 3.0, 3.0);
                c.fill(l.pattern);
            }
            break;
        case Pattern::Spots:
            for (const Pt& p : {Pt{15.0, 24.0}, Pt{21.0, 33.0}, Pt{31.0, 22.0}, Pt{13.0, 31.0},
                                Pt{26.0, 26.0}, Pt{34.6, 33.0}}) {
                cairo_new_path(cr);
                c.ellipse(p.x, p.y, 2.2, 1.8);
                c.fill(l.pattern);
            }
            break;
        case Pattern::Stars:
            for (const Pt& p : {Pt{14.0, 24.0}, Pt{20.0, 32.0}, Pt{31.0, 21.6}, Pt{12.4, 31.4},
                                Pt{27.0, 34.0}, Pt{34.0, 31.6}}) {
                // The last argument follows x, from 1.24 at x 12.4 to 3.4 at x 34, so no two of
                // these stars are given the same value.
                star(c, p.x, p.y, 1.4, p.x * 0.1);
                c.fill(l.pattern);
            }
            break;
        case Pattern::Scales:
            for (int row = 0; row < 4; ++row) {
                for (int i = 0; i < 8; ++i) {
                    // Odd rows shift by 1.8, half the 3.6 spacing, so each scale sits between two
                    // of the row above: row 0 starts at x 10.0, row 1 at 11.8.
                    const double x = 10.0 + i * 3.6 + (row % 2) * 1.8;
                    const double y = 20.0 + row * 3.2;
                    cairo_new_path(cr);
                    // With y pointing down, 0.2 to 2.9 radians is the lower part of the circle, a
                    // shallow cup. The new path before it matters, since cairo_arc would otherwise
                    // draw a line from the previous scale.
                    cairo_arc(cr, x, y, 1.6, 0.2, 2.9);
                    c.stroke(l.pattern, 0.7);
                }
            }
            break;
        case Pattern::Rivets:
            line(c, {24.0, 16.0}, {24.0, 40.0}, l.pattern, 0.6);
            // Six rivets follow the seam, at y 21 to 36; the next step, 39, fails the test. The
            // loop below sets four more, at x 30 to 39.
            for (double y = 21.0; y < 38.0; y += 3.0) {
                cairo_new_path(cr);
                c.circle(25.4, y, 0.55);
                c.fill(l.pattern);
            }
            for (double x = 30.0; x < 40.0; x += 3.0) {
                cairo_new_path(cr);
                c.circle(x, 34.0, 0.55);
                c.fill(l.pattern);
            }
            break;
        case Pattern::Checks:
            for (double x = 10.0; x < 44.0; x += 3.2) {
                // Each line is its own half-transparent stroke, so the colour builds up where the
                // two directions cross.
                line(c, {x, 16.0}, {x, 40.0}, l.pattern.withAlpha(0.45), 0.6);
            }
            for (double y = 18.0; y < 40.0; y += 3.2) {
                line(c, {8.0, y}, {44.0, y}, l.pattern.withAlpha(0.45), 0.6);
            }
            break;
        case Pattern::Confetti: {
            const Color colours[] = {pinkStrong, orbLight, ink::gold, palm, Color::hex(0xAB47BC)};
            int i = 0;
            for (const Pt& p : {Pt{14.0, 23.0}, Pt{19.0, 33.0}, Pt{31.0, 21.6}, Pt{12.0, 30.0},
                                Pt{26.0, 25.6}, Pt{33.0, 32.0}, Pt{24.0, 35.6}, Pt{17.0, 27.0}}) {
                c.save();
                cairo_translate(cr, p.x, p.y);
                // Each piece turns 0.9 radians further than the one before, which makes the
                // confetti look scattered.
                cairo_rotate(cr, i * 0.9);
                cairo_new_path(cr);
                c.roundedRect(-1.2, -0.5, 2.4, 1.0, 0.4);
                // Cairo fixes path points as they are added, so the piece keeps its place and tilt
                // although the transform is undone before the fill.
                c.restore();
                // Eight pieces share five colours, so pieces 5 to 7 reuse the first three.
                c.fill(colours[i % 5]);
                ++i;
            }
            break;
        }
    }
}

void drawEmblem(Canvas& c, const HeroLook& l) {
    // Every emblem is laid out around this point, so changing it moves them all together.
    const Pt e{30.6, 33.2};
    cairo_t* cr = c.cr();
    switch (l.emblem) {
        case Emblem::None:
            break;
        case Emblem::Ribbon:
            // The same loop is stroked three times, widest first: 4.4 white, 3.0 plum, 1.5 pink.
            // That leaves a white rim of 0.7 and a plum edge of 0.75, and reversing the order
            // would hide the pink.
            for (int pass = 0; pass < 3; ++pass) {
                const Color col = pass == 0 ? white : (pass == 1 ? plum : pinkStrong);
                const double w = pass == 0 ? 4.4 : (pass == 1 ? 3.0 : 1.5);
                cairo_new_path(cr);
                // One open line runs from the lower left up to the right, over the top and down to
                // the lower right, so its two tails cross.
                cairo_move_to(cr, e.x - 2.4, e.y + 3.6);
                cairo_curve_to(cr, e.x + 0.8, e.y + 0.4, e.x + 2.4, e.y - 1.5, e.x + 1.3,
                               e.y - 3.1);
                cairo_curve_to(cr, e.x + 0.4, e.y - 4.3, e.x - 0.4, e.y - 4.3, e.x - 1.3,
                               e.y - 3.1);
                cairo_curve_to(cr, e.x - 2.4, e.y - 1.5, e.x - 0.8, e.y + 0.4, e.x + 2.4,
                               e.y + 3.6);
                c.stroke(col, w);
            }
            break;
        case Emblem::Star:
            star(c, e.x, e.y, 3.2);
            shade(c, e.x, e.y, 3.2, ink::gold);
            break;
        case Emblem::Bolt:
            polygon(c, {{e.x + 0.6, e.y - 3.6},
                        {e.x - 2.2, e.y + 0.6},
                        {e.x - 0.2, e.y + 0.6},
                        {e.x - 1.0, e.y + 3.8},
                        {e.x + 2.4, e.y - 0.8},
                        {e.x + 0.4, e.y - 0.8}});
            shade(c, e.x, e.y, 3, ink::gold);
            break;
        case Emblem::Heart:
            kit::heart(c, e.x, e.y, 6.0, ink::red);
            break;
    }
}

}  // namespace assetgen::art::hero
