/*
 * Paints the home screen's buttons, each in an up and a pressed form. Every button function first
 * calls kit::buttonBody, which draws the body and returns a rectangle, and then places its icon
 * relative to that rectangle. `down` goes to that call alone, so the icons have no pressed state
 * of their own. The helpers above the button functions draw single icon parts, and since later
 * shapes cover earlier ones, the order of calls decides what is in front.
 */
#include "HomeButtons.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "../Kit.h"

namespace assetgen::art::home {
namespace {

using namespace palette;

constexpr double kPi = std::numbers::pi;
constexpr Color kGold = Color::hex(0xFFC928);
constexpr Color kGoldDeep = Color::hex(0xE09A00);
constexpr Color kTick = Color::hex(0x43A047);
constexpr Color kBoard = Color::hex(0xB07A52);

/// A white line with a plum edge: a wide plum stroke with a narrower white one on it.
void inkLine(Canvas& c, const std::function<void()>& path, double width) {
    // `path` runs twice, once per stroke, so it must start a new path itself and build the same
    // shape each time. The extra 3.0 gives a plum edge of 1.5 on each side whatever the width: a
    // width of 2.4 gets a 5.4 stroke beneath it.
    path();
    c.stroke(plum, width + 3.0);
    path();
    c.stroke(white, width);
}

/// A gold trophy cup centred on cx, its rim at `top`, `s` = 1 for a 30-point tall cup.
void trophy(Canvas& c, double cx, double top, double s) {
    cairo_t* cr = c.cr();
    // Handles.
    for (int side : {-1, 1}) {
        // The handles are rings centred 10.5 * s out, close to the rim's half width of 11 * s.
        // They are drawn first so that the cup covers their inner halves.
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * 10.5 * s, top + 7 * s, 5.2 * s, 0, 2 * kPi);
        c.stroke(plum, 4.6 * s);
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * 10.5 * s, top + 7 * s, 5.2 * s, 0, 2 * kPi);
        c.stroke(kGoldDeep, 2.0 * s);
    }
    // Base and stem.
    c.roundedRect(cx - 9 * s, top + 25 * s, 18 * s, 5 * s, 1.5 * s);
    c.fillLinear(0, top + 25 * s, 0, top + 30 * s,
                 {{0.0, rock.lighter(0.2)}, {1.0, rock.darker(0.2)}}, true);
    c.outline();
    cairo_new_path(cr);
    // The stem starts at 17 * s, a little above the cup's lowest point at 18.5 * s, so the cup
    // drawn later hides the joint.
    cairo_move_to(cr, cx - 3 * s, top + 17 * s);
    cairo_line_to(cr, cx + 3 * s, top + 17 * s);
    cairo_line_to(cr, cx + 5.5 * s, top + 25 * s);
    cairo_line_to(cr, cx - 5.5 * s, top + 25 * s);
    cairo_close_path(cr);
    c.fillLinear(cx - 5 * s, 0, cx + 5 * s, 0, {{0.0, kGold}, {1.0, kGoldDeep}}, true);
    c.outline();
    // Cup.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 11 * s, top);
    cairo_line_to(cr, cx + 11 * s, top);
    cairo_curve_to(cr, cx + 11 * s, top + 12 * s, cx + 7 * s, top + 18 * s, cx, top + 18.5 * s);
    cairo_curve_to(cr, cx - 7 * s, top + 18 * s, cx - 11 * s, top + 12 * s, cx - 11 * s, top);
    cairo_close_path(cr);
    c.fillLinear(cx - 11 * s, top, cx + 11 * s, top + 18 * s,
                 {{0.0, kGold.lighter(0.45)}, {0.45, kGold}, {1.0, kGoldDeep}}, true);
    c.outline();
    // The mouth is an ellipse as wide as the rim, painted over the cup in a darker gold to look
    // hollow. It rises 2.2 * s above `top`, so leave that much room above the trophy.
    c.ellipse(cx, top, 11 * s, 2.2 * s);
    c.fill(kGoldDeep.darker(0.15), true);
    c.outline();
    // Shine.
    c.roundedRect(cx - 7.5 * s, top + 4 * s, 2.6 * s, 8 * s, 1.3 * s);
    c.fill(white.withAlpha(0.75));
}

// (x, y) is the top of the pole, and the cloth flies to its right.
void checkerFlag(Canvas& c, double x, double y, double s) {
    // Pole.
    c.roundedRect(x - 1.2 * s, y, 2.4 * s, 22 * s, 1.2 * s);
    c.fill(steel.lighter(0.3), true);
    c.outline();
    // Waving chequered cloth, 3 × 2 squares.
    cairo_t* cr = c.cr();
    const double fw = 14 * s;
    const double fh = 9.5 * s;
    // The cloth's outline is needed three times, for the white fill, the clip and the final
    // outline, so it is built by one lambda to keep them identical.
    auto cloth = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x + 1, y + 1 * s);
        cairo_curve_to(cr, x + fw * 0.4, y - 1.5 * s, x + fw * 0.6, y + 2.5 * s, x + fw,
                       y + 0.5 * s);
        cairo_line_to(cr, x + fw, y + fh + 0.5 * s);
        cairo_curve_to(cr, x + fw * 0.6, y + fh + 2.5 * s, x + fw * 0.4, y + fh - 1.5 * s, x + 1,
                       y + fh + 1 * s);
        cairo_close_path(cr);
    };
    cloth();
    c.fill(white);
    c.save();
    cloth();
    // cairo_clip also clears the current path, so the squares below start from an empty one.
    cairo_clip(cr);
    // The grid has four columns and three rows, and the cells where col + row is even turn plum, 6
    // of the 12. It starts 2 * s above y and is 4 * s taller than the cloth, so the wavy edges
    // stay covered and the clip trims the rest.
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 3; ++row) {
            if ((col + row) % 2 == 0) {
                cairo_rectangle(cr, x + 1 + col * fw / 4, y - 2 * s + row * (fh + 4 * s) / 3,
                                fw / 4, (fh + 4 * s) / 3);
            }
        }
    }
    c.fill(plum);
    // The clip has to go before the outline is drawn, or the outer half of that line would be cut
    // away.
    c.restore();
    cloth();
    c.outline();
}

/// A red boxing glove centred on (cx, cy), punching along `angle` (0 = to the right).
void glove(Canvas& c, double cx, double cy, double s, double angle) {
    cairo_t* cr = c.cr();
    c.save();
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // The origin now lies at the glove's centre, so the centre becomes zero. Keeping the old
    // values would apply the offset twice.
    cx = 0;
    cy = 0;
    const Color red = rocketNose;
    // Cuff.
    c.roundedRect(cx - 9 * s, cy - 4.5 * s, 6 * s, 9 * s, 1.5 * s);
    c.fill(white, true);
    c.outline();
    // Fist, punching to the right.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 4 * s, cy - 6 * s);
    cairo_curve_to(cr, cx + 2 * s, cy - 9.5 * s, cx + 9.5 * s, cy - 7 * s, cx + 9.5 * s, cy);
    cairo_curve_to(cr, cx + 9.5 * s, cy + 6 * s, cx + 3 * s, cy + 8 * s, cx - 4 * s, cy + 6 * s);
    cairo_close_path(cr);
    c.fillRadial(cx, cy - 4 * s, 0.5 * s, cx + 2 * s, cy, 11 * s,
                 {{0.0, red.lighter(0.45)}, {0.6, red}, {1.0, red.darker(0.3)}}, true);
    c.outline();
    // Thumb seam along the top, and a lace line by the cuff.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 3.5 * s, cy + 0.5 * s);
    cairo_curve_to(cr, cx - 1 * s, cy - 3 * s, cx + 4 * s, cy - 3 * s, cx + 6.5 * s, cy + 0.5 * s);
    c.stroke(plum, 1.2 * s);
    cairo_new_path(cr);
    // The lace runs down the middle of the cuff, which spans -9 * s to -3 * s.
    cairo_move_to(cr, cx - 6 * s, cy - 3 * s);
    cairo_line_to(cr, cx - 6 * s, cy + 3 * s);
    c.stroke(pinkMid, 1.1 * s);
    c.ellipse(cx + 1.5 * s, cy - 5.2 * s, 3 * s, 1.3 * s);
    c.fill(white.withAlpha(0.7));
    c.restore();
}

void impact(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    const int points = 8;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = kPi * i / points - kPi / 2;
        const double rr = i % 2 == 0 ? r : r * 0.5;
        const double x = cx + rr * std::cos(a);
        const double y = cy + rr * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    c.fill(flameHot, true);
    c.outline();
}

// The shape spans 7 * s to the left of cx but only 1.5 * s to the right, so callers have free
// space on the right for waves or a cross.
void speaker(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 7 * s, cy - 3 * s);
    cairo_line_to(cr, cx - 3.5 * s, cy - 3 * s);
    cairo_line_to(cr, cx + 1.5 * s, cy - 7.5 * s);
    cairo_line_to(cr, cx + 1.5 * s, cy + 7.5 * s);
    cairo_line_to(cr, cx - 3.5 * s, cy + 3 * s);
    cairo_line_to(cr, cx - 7 * s, cy + 3 * s);
    cairo_close_path(cr);
    c.fillLinear(0, cy - 7 * s, 0, cy + 7 * s, {{0.0, white}, {1.0, cream.mix(pinkLight, 0.5)}},
                 true);
    c.outline();
}

}  // namespace

void paintTrophyButton(Canvas& c, Trophy which, bool down) {
    const kit::Rect f = kit::buttonBody(c, down, pinkStrong, 12.0);
    if (which == Trophy::Distance) {
        trophy(c, f.cx() - 5, f.y + 15, 1.05);
        // The flag comes after the trophy so that it lies in front where the two overlap.
        checkerFlag(c, f.cx() + 9, f.y + 5, 1.0);
        return;
    }
    // The fight: a trophy, and a glove knocking a cell down beside it.
    trophy(c, f.cx() - 1, f.y + 6, 0.9);
    kit::cell(c, f.x + f.w - 12, f.y + 44, 8.5, cellPurple, 0.2);
    // The burst is drawn over the cell's near side, between the cell and the glove coming from the
    // left.
    impact(c, f.x + f.w - 23, f.y + 41, 5.5);
    // With y pointing down, a negative angle tilts the punch upwards, here by about 11 degrees.
    glove(c, f.x + 17, f.y + 44, 1.0, -0.06 * kPi);
}

void paintStoreButton(Canvas& c, bool down) {
    const kit::Rect f = kit::buttonBody(c, down, pinkStrong, 12.0);
    cairo_t* cr = c.cr();
    // x and y are the cart's own origin, and every part below is offset from them, so the whole
    // cart moves by changing these two.
    const double x = f.x + 9;
    const double y = f.y + 15;
    // Orbs piled in the basket, drawn first so the basket's front covers their bottoms.
    kit::orb(c, x + 16, y + 8, 6.5);
    kit::orb(c, x + 29, y + 7, 6.0);
    // The top orb is painted over the other two. Its bottom is at y + 8, exactly the height of the
    // basket's rim.
    kit::orb(c, x + 23, y + 2, 6.0);
    // Handle.
    inkLine(
        c,
        [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 3, y - 4);
            cairo_line_to(cr, x + 3, y - 4);
            // The handle ends one unit below the rim, inside the basket, so the basket painted
            // next hides its end.
            cairo_line_to(cr, x + 7, y + 9);
        },
        2.4);
    // Basket.
    auto basket = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x + 6, y + 8);
        cairo_line_to(cr, x + 40, y + 8);
        cairo_line_to(cr, x + 36, y + 24);
        cairo_line_to(cr, x + 11, y + 24);
        cairo_close_path(cr);
    };
    basket();
    c.fillLinear(0, y + 8, 0, y + 24, {{0.0, white}, {1.0, cream.mix(pinkLight, 0.6)}}, true);
    c.outline();
    c.save();
    basket();
    cairo_clip(cr);
    // Four wires, at x + 14, 21, 28 and 35, each lean one unit left on the way down. The clip
    // trims them, and the wider crossbar below, to the basket's slanted sides.
    for (double gx = x + 14; gx < x + 40; gx += 7) {
        cairo_new_path(cr);
        cairo_move_to(cr, gx, y + 8);
        cairo_line_to(cr, gx - 1, y + 24);
        c.stroke(pinkMid.withAlpha(0.8), 1.2);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + 16);
    cairo_line_to(cr, x + 44, y + 16);
    c.stroke(pinkMid.withAlpha(0.8), 1.2);
    c.restore();
    // Wheels.
    for (double wx : {x + 15.0, x + 32.0}) {
        // The wheels' tops are at y + 25.6, just below the basket's bottom at y + 24. The small
        // white glint sits up and to the left of each centre.
        c.circle(wx, y + 29, 3.4);
        c.fill(plum.lighter(0.15), true);
        c.outline();
        c.circle(wx - 0.8, y + 28.2, 1.0);
        c.fill(white.withAlpha(0.8));
    }
}

void paintMissionsButton(Canvas& c, bool down) {
    const kit::Rect f = kit::buttonBody(c, down, pinkStrong, 12.0);
    cairo_t* cr = c.cr();
    // The board is 28 wide, so starting 14 left of the middle centres it. The paper, inset by 3.5,
    // and the clip, inset by 8, are centred on it too.
    const double x = f.cx() - 14;
    const double y = f.y + 9;
    // Board and paper.
    c.roundedRect(x, y + 2, 28, 38, 4);
    c.fillLinear(0, y, 0, y + 40, {{0.0, kBoard.lighter(0.2)}, {1.0, kBoard.darker(0.15)}}, true);
    c.outline();
    c.roundedRect(x + 3.5, y + 6.5, 21, 30, 2);
    c.fillLinear(0, y + 6, 0, y + 37, {{0.0, white}, {1.0, cream}}, true);
    c.stroke(plum, 1.0);
    // Clip.
    c.roundedRect(x + 8, y - 1, 12, 7, 2.5);
    c.fillLinear(0, y - 1, 0, y + 6, {{0.0, steel.lighter(0.45)}, {1.0, steel.darker(0.1)}}, true);
    c.outline();
    c.circle(x + 14, y + 1.8, 1.3);
    c.fill(plum);
    // Three rows: two ticked, one to go.
    for (int i = 0; i < 3; ++i) {
        // The rows lie 8 apart, at y + 13, 21 and 29, inside the paper that ends at y + 36.5.
        const double ry = y + 13 + i * 8.0;
        c.roundedRect(x + 6.5, ry - 2.5, 5, 5, 1.2);
        c.fill(white, true);
        c.stroke(plum, 1.0);
        // The last, unticked row gets a shorter line, 6 instead of 8.
        c.roundedRect(x + 14, ry - 0.8, i == 2 ? 6 : 8, 1.8, 0.9);
        c.fill(pinkMid.withAlpha(0.85));
        if (i < 2) {
            cairo_new_path(cr);
            // The tick is stroked twice like inkLine, but by hand, because its top colour is green
            // and its plum edge is thinner: (3.4 - 1.8) / 2 = 0.8.
            cairo_move_to(cr, x + 7, ry - 0.5);
            cairo_line_to(cr, x + 9, ry + 2);
            cairo_line_to(cr, x + 13.5, ry - 4.5);
            c.stroke(plum, 3.4);
            cairo_new_path(cr);
            cairo_move_to(cr, x + 7, ry - 0.5);
            cairo_line_to(cr, x + 9, ry + 2);
            cairo_line_to(cr, x + 13.5, ry - 4.5);
            c.stroke(kTick.lighter(0.15), 1.8);
        }
    }
    // A pink heart sticker on the corner of the paper.
    kit::heart(c, x + 24, y + 34, 9, pinkStrong);
}

void paintSoundButton(Canvas& c, bool on, bool down) {
    const kit::Rect f = kit::buttonBody(c, down, pinkStrong, 8.0);
    // The icon is designed for a face 28 wide, so s is 1 at that size and the icon grows or
    // shrinks with the button.
    const double s = f.w / 28.0;
    // The speaker moves left of the middle to make room for the waves or the cross on its right.
    const double cx = f.cx() - (on ? 3.0 : 2.5) * s;
    const double cy = f.cy();
    speaker(c, cx, cy, s);
    cairo_t* cr = c.cr();
    if (on) {
        for (int i = 0; i < 2; ++i) {
            // The two waves have radii 4.2 * s and 7.8 * s around one centre. Each reaches about
            // 50 degrees above and below the horizontal, opening away from the speaker.
            const double r = (4.2 + i * 3.6) * s;
            inkLine(
                c,
                [&] {
                    cairo_new_path(cr);
                    cairo_arc(cr, cx + 2.5 * s, cy, r, -0.28 * kPi, 0.28 * kPi);
                },
                1.6 * s);
        }
        return;
    }
    // Muted: a red cross by the speaker.
    const double xx = cx + 8.5 * s;
    const double d = 3.2 * s;
    auto cross = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, xx - d, cy - d);
        cairo_line_to(cr, xx + d, cy + d);
        cairo_move_to(cr, xx + d, cy - d);
        cairo_line_to(cr, xx - d, cy + d);
    };
    cross();
    // The edge is 1.5 on each side, as in inkLine, which cannot be used here because its top
    // stroke is white.
    c.stroke(plum, 2.2 * s + 3.0);
    cross();
    c.stroke(warning, 2.2 * s);
}

void paintSettingsButton(Canvas& c, bool down) {
    const kit::Rect f = kit::buttonBody(c, down, pinkStrong, 8.0);
    const double s = f.w / 28.0;
    const double cx = f.cx();
    const double cy = f.cy();
    cairo_t* cr = c.cr();
    // Eight teeth round a wheel, a hole in the middle: drawn as one path, inked like the
    // other home buttons' white signs.
    const auto cog = [&] {
        cairo_new_path(cr);
        const double outer = 8.6 * s;
        const double inner = 6.4 * s;
        for (int i = 0; i < 16; ++i) {
            // Each of the 16 arcs covers 22.5 degrees centred on i * 22.5, with even ones on the
            // outer radius and odd ones on the inner. Neighbours share an angle, and cairo_arc
            // joins them with a straight line, which forms the sides of the teeth.
            const double a0 = (i - 0.5) * kPi / 8.0;
            const double a1 = (i + 0.5) * kPi / 8.0;
            const double r = i % 2 == 0 ? outer : inner;
            cairo_arc(cr, cx, cy, r, a0, a1);
        }
        cairo_close_path(cr);
        // Without a new sub-path, a line would join the rim to the hole.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, 2.8 * s, 2.0 * kPi, 0.0);
        cairo_close_path(cr);
    };
    cog();
    // Half of this stroke falls inside the shape and is covered by the white fill, leaving a plum
    // edge 1.5 wide around the teeth and in the hole.
    c.stroke(plum, 3.0);
    cog();
    // Even-odd leaves the hole unpainted, because a point there is enclosed by both outlines.
    // Cairo's default winding rule is put back afterwards, since the setting would otherwise
    // affect later fills on this context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    c.fill(white);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void paintCloseButton(Canvas& c, bool down) {
    const kit::Rect f = kit::buttonBody(c, down, pinkStrong, 8.0);
    // The arms reach a fifth of the face's width from the centre, so the X spans 40 percent of it.
    // The line width of 3.4 is fixed and does not scale with the button.
    const double d = f.w * 0.2;
    cairo_t* cr = c.cr();
    inkLine(
        c,
        [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, f.cx() - d, f.cy() - d);
            cairo_line_to(cr, f.cx() + d, f.cy() + d);
            // A second move keeps the two arms as separate lines in one path, so each stroke
            // covers the whole X and no plum edge cuts across the white where they cross.
            cairo_move_to(cr, f.cx() + d, f.cy() - d);
            cairo_line_to(cr, f.cx() - d, f.cy() + d);
        },
        3.4);
}

}  // namespace assetgen::art::home
