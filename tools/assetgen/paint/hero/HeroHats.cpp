/*
 * Paints the rider's headgear, with one small function per hat and drawHat choosing among them.
 * The hats share two helpers, one that finds points on the head's circle and one that makes caps
 * fitted to it, while other shapes use fixed box coordinates. Within a hat, parts go from back to
 * front, so bands, knots and brims hide the raw edges beneath them. Transforms, clips and fill
 * rules are put back before a function returns, because the canvas is shared with the painters
 * that follow.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "HeroGearArt.h"
#include "HeroPen.h"

namespace assetgen::art::hero {

using namespace palette;

namespace {

// Turns degrees into the radians that cairo and the standard maths functions take.
constexpr double kDeg = std::numbers::pi / 180.0;

// With y pointing down, angles run clockwise on screen: 180 is the left side of the head, 270 the
// top, and 235 the upper left.
Pt onHead(double degrees, double r = kHeadR) {
    return Pt{kHead.x + r * std::cos(degrees * kDeg), kHead.y + r * std::sin(degrees * kDeg)};
}

/// A cap over the head above `bottom`, slightly larger than the head, lit and outlined.
void dome(Canvas& c, double r, double bottom, Color base) {
    cairo_t* cr = c.cr();
    const double dy = bottom - kHead.y;
    // Angle at which the circle meets the height `bottom`. For r = 10 and a bottom 5 above the
    // head's centre, a is -30°, so the arc runs from 210° over the top to 330°. A bottom below the
    // centre gives more than half a circle. The clamp keeps asin defined when `bottom` lies beyond
    // the circle.
    const double a = std::asin(std::clamp(dy / r, -1.0, 1.0));
    cairo_new_path(cr);
    cairo_arc(cr, kHead.x, kHead.y, r, std::numbers::pi - a, 2 * std::numbers::pi + a);
    // Closing the arc draws the straight lower edge, which most callers cover with a brim or cuff.
    cairo_close_path(cr);
    shade(c, kHead.x - 1, bottom - 3, r, base);
}

void bow(Canvas& c, const HeroLook& l) {
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), kHead.x, kHead.y, kHeadR - 0.6, 200 * kDeg, 300 * kDeg);
    c.stroke(plum, 2.6);
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), kHead.x, kHead.y, kHeadR - 0.6, 200 * kDeg, 300 * kDeg);
    c.stroke(l.gear, 1.3);
    const Pt k = onHead(235, kHeadR);
    // One set of offsets serves both loops; the sign mirrors them, so their outer ends lie 4.2 to
    // the left and right of the knot.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), k.x, k.y);
        cairo_curve_to(c.cr(), k.x + side * 1.5, k.y - 4.2, k.x + side * 4.8, k.y - 3.0,
                       k.x + side * 4.2, k.y - 0.2);
        cairo_curve_to(c.cr(), k.x + side * 3.6, k.y + 1.8, k.x + side * 1.4, k.y + 1.0, k.x, k.y);
        cairo_close_path(c.cr());
        shade(c, k.x + side * 2.5, k.y - 1.5, 3, l.gear);
    }
    // The knot goes on last to hide the point where the loops meet.
    cairo_new_path(c.cr());
    c.circle(k.x, k.y, 1.3);
    flat(c, l.gear.darker(0.12), 1.2);
}

void headset(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 17.6, 10.0);
    cairo_curve_to(cr, 16.8, 5.8, 19.0, 3.6, 22.6, 3.9);
    c.stroke(plum, 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 17.6, 10.0);
    cairo_curve_to(cr, 16.8, 5.8, 19.0, 3.6, 22.6, 3.9);
    c.stroke(l.gear.lighter(0.25), 1.4);
    // Microphone boom to the mouth.
    tube(c, {18.6, 14.4}, {24.4, 16.8}, l.gear, 2.2);
    cairo_new_path(cr);
    c.circle(24.8, 16.9, 1.3);
    flat(c, l.gearTrim, 1.0);
    // The ear cup is painted after the band and the boom because both start inside its ellipse, at
    // (17.6, 10.0) and (18.6, 14.4), and their ends must not show.
    cairo_new_path(cr);
    c.ellipse(17.8, 12.2, 2.5, 3.1);
    shade(c, 17.8, 12.2, 3, l.gear);
    cairo_new_path(cr);
    c.ellipse(17.6, 12.0, 1.3, 1.9);
    c.fill(l.gear.lighter(0.3));
    cairo_new_path(cr);
    c.circle(17.2, 13.6, 0.55);
    c.fill(l.gearTrim);
}

void knightHelm(Canvas& c, const HeroLook& l) {
    // Plume first, flying back from the crest.
    cairo_new_path(c.cr());
    ribbon(c, {20.5, 4.6}, {17.0, 1.4}, {12.0, 2.0}, {8.0, 4.4}, 3.0, 1.4);
    shade(c, 14, 2, 6, l.gearTrim);
    dome(c, kHeadR + 0.6, 9.8, l.gear);
    // Brim and rivets.
    cairo_new_path(c.cr());
    // The brim spans y 9.0 to 11.2 and so covers the dome's cut edge at 9.8. Its middle is y 10.1,
    // the height of the rivets.
    c.roundedRect(12.9, 9.0, 16.4, 2.2, 1.1);
    flat(c, l.gear.darker(0.12), 1.2);
    for (double x : {16.0, 20.0, 24.0}) {
        cairo_new_path(c.cr());
        c.circle(x, 10.1, 0.45);
        c.fill(plum.withAlpha(0.7));
    }
    gloss(c, 18.0, 6.4, 2.6, 1.0, 0.8);
}

void wizard(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 14.6, 7.0);
    cairo_curve_to(cr, 14.2, 3.6, 11.0, 2.2, 6.0, 2.0);
    cairo_curve_to(cr, 12.0, 0.6, 22.0, 1.4, 27.0, 6.2);
    cairo_close_path(cr);
    shade(c, 17, 3, 7, l.gear);
    star(c, 19.0, 3.8, 1.5);
    c.fill(l.gearTrim);
    star(c, 13.0, 2.8, 1.0, 0.4);
    c.fill(l.gearTrim);
    // The bobble sits on the hat's bent tip at (6.0, 2.0); the two must move together.
    cairo_new_path(cr);
    c.circle(6.0, 2.1, 1.1);
    flat(c, l.gearTrim, 1.0);
    // Brim, tilted with the head.
    c.save();
    cairo_translate(cr, 21.0, 6.6);
    cairo_rotate(cr, -6 * kDeg);
    cairo_new_path(cr);
    c.ellipse(0, 0, 9.6, 1.7);
    // Cairo stores path points already transformed, so the ellipse stays tilted after the restore,
    // while the shading below works in plain box coordinates.
    c.restore();
    shade(c, 21, 6.6, 8, l.gear.lighter(0.12));
}

// The dome is painted over the finished face, so its fills are translucent, thinnest (0.18) at the
// 0.6 stop, to keep the head visible.
void spaceBubble(Canvas& c, const HeroLook& l) {
    cairo_new_path(c.cr());
    c.circle(kHead.x + 0.6, kHead.y - 0.3, kHeadR + 2.2);
    c.fillRadial(18, 7, 1, 21, 12, 10,
                 {{0.0, white.withAlpha(0.55)},
                  {0.6, ink::glass.withAlpha(0.18)},
                  {1.0, ink::glass.withAlpha(0.45)}},
                 true);
    c.outline();
    cairo_new_path(c.cr());
    // The highlight follows the upper left of the dome, 1.4 inside its edge (2.2 - 0.8).
    cairo_arc(c.cr(), kHead.x + 0.6, kHead.y - 0.3, kHeadR + 0.8, 195 * kDeg, 250 * kDeg);
    c.stroke(white.withAlpha(0.95), 1.2);
    cairo_new_path(c.cr());
    c.circle(27.6, 6.4, 0.7);
    c.fill(white.withAlpha(0.9));
    // Collar ring where the dome meets the suit.
    cairo_new_path(c.cr());
    c.roundedRect(13.6, 17.4, 15.4, 3.0, 1.5);
    shade(c, 21, 18.6, 7, l.gearTrim);
}

void racingHelm(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    c.circle(kHead.x, kHead.y - 0.2, kHeadR + 0.7);
    c.roundedRect(22.0, 8.2, 9.0, 6.8, 3.0);
    // Under the even-odd rule the area where the circle and the rectangle overlap counts twice and
    // stays unpainted, which opens the visor onto the face.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shade(c, kHead.x, kHead.y, kHeadR, l.gear);
    // The fill rule is canvas state that outlasts this function. Left at even-odd, it would punch
    // holes in later paths that overlap themselves.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A stripe over the crown, clipped to the shell.
    cairo_new_path(cr);
    // This clip is 0.6 smaller than the shell, so the stripe stops short of the shell's outline.
    c.circle(kHead.x, kHead.y - 0.2, kHeadR + 0.1);
    clipped(c, [&] {
        cairo_new_path(cr);
        ribbon(c, {12.0, 9.0}, {15.0, 3.5}, {20.0, 3.0}, {24.0, 6.0}, 2.4, 2.4);
        c.fill(l.gearTrim);
    });
    cairo_new_path(cr);
    c.roundedRect(22.0, 8.2, 9.0, 6.8, 3.0);
    c.stroke(plum, 1.2);
    gloss(c, 17.5, 7.0, 2.4, 1.2, 0.8);
}

// Five petals stand 72° apart, the first pointing up. Each is centred r from the middle with
// radius 0.8r, so a flower reaches 1.8r, or 2.43 for r = 1.35. The heart, at 0.65r, comes last and
// covers the petals' inner ends, which reach to 0.2r from the middle.
void flower(Canvas& c, Pt at, double r, Color petal, Color heart) {
    for (int i = 0; i < 5; ++i) {
        const double a = (i * 72 - 90) * kDeg;
        cairo_new_path(c.cr());
        c.circle(at.x + r * std::cos(a), at.y + r * std::sin(a), r * 0.8);
        flat(c, petal, 0.9);
    }
    cairo_new_path(c.cr());
    c.circle(at.x, at.y, r * 0.65);
    flat(c, heart, 0.8);
}

void flowerCrown(Canvas& c, const HeroLook& l) {
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), kHead.x, kHead.y, kHeadR - 0.2, 190 * kDeg, 310 * kDeg);
    c.stroke(palm.darker(0.2), 1.4);
    // One entry per angle in the loop below, which steps through this array without a bounds
    // check; add an angle and a colour together.
    const Color petals[] = {l.gear, white, l.gear.lighter(0.35), white, l.gear};
    int i = 0;
    for (double a : {195.0, 222.0, 250.0, 278.0, 305.0}) {
        flower(c, onHead(a, kHeadR - 0.2), 1.35, petals[i++], l.gearTrim);
    }
}

void tricorne(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 11.4, 8.4);
    cairo_curve_to(cr, 11.6, 4.0, 13.6, 2.0, 15.6, 3.6);
    cairo_curve_to(cr, 17.6, 1.0, 22.6, 0.6, 25.6, 3.0);
    cairo_curve_to(cr, 28.0, 1.8, 30.6, 3.6, 30.4, 8.0);
    // The lower edge arches back to the starting corner, rising to about y 6.8 midway so the face
    // stays clear. The trim line runs roughly 0.65 above it there.
    cairo_curve_to(cr, 25.0, 6.2, 17.0, 6.4, 11.4, 8.4);
    cairo_close_path(cr);
    shade(c, 20, 4, 9, l.gear);
    cairo_new_path(cr);
    cairo_move_to(cr, 12.2, 7.6);
    cairo_curve_to(cr, 17.5, 5.8, 24.5, 5.6, 29.6, 7.2);
    c.stroke(l.gearTrim, 0.9);
    // A small skull badge.
    cairo_new_path(cr);
    c.circle(21.0, 3.8, 1.25);
    c.fill(white);
    line(c, {19.8, 5.6}, {22.2, 4.8}, white, 0.6);
}

void viking(Canvas& c, const HeroLook& l) {
    cairo_new_path(c.cr());
    ribbon(c, {15.2, 6.6}, {13.0, 5.6}, {11.0, 3.2}, {11.6, 1.4}, 2.8, 0.6);
    shade(c, 13, 4, 3, l.gearTrim);
    cairo_new_path(c.cr());
    ribbon(c, {25.6, 6.0}, {28.0, 5.4}, {29.8, 3.0}, {29.4, 1.4}, 2.8, 0.6);
    shade(c, 28, 4, 3, l.gearTrim);
    // The dome follows the horns to cover their roots, and the band after it, y 8.3 to 10.5,
    // covers the dome's cut edge at 9.2.
    dome(c, kHeadR + 0.6, 9.2, l.gear);
    cairo_new_path(c.cr());
    c.roundedRect(12.9, 8.3, 16.4, 2.2, 1.1);
    flat(c, ink::brown.lighter(0.2), 1.2);
    gloss(c, 18.0, 5.8, 2.4, 1.0, 0.8);
}

// A zigzag with four raised tips along the top, closed underneath by the head line. This is the
// one hat coloured from the look's hair instead of its gear.
void mohawk(Canvas& c, const HeroLook& l) {
    polygon(c, {{14.4, 9.0},
                {11.4, 4.0},
                {16.0, 5.8},
                {15.4, 1.4},
                {19.2, 4.6},
                {20.2, 1.1},
                {22.6, 4.6},
                {25.0, 1.9},
                {25.4, 6.4},
                {20.0, 7.4}});
    shade(c, 19, 4, 6, l.hair);
}

void chef(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // The three puffs and their base share one path, so a single call shades them as one mass. The
    // band below starts at y 5.8 and hides the base's lower edge at 7.2.
    c.circle(15.8, 4.6, 2.5);
    c.circle(19.6, 4.0, 2.6);
    c.circle(23.6, 4.4, 2.4);
    c.roundedRect(14.6, 4.2, 10.8, 3.0, 1.0);
    shade(c, 19, 3, 6, l.gear);
    cairo_new_path(cr);
    c.roundedRect(14.2, 5.8, 12.2, 3.0, 1.2);
    shade(c, 20, 7, 6, l.gear.darker(0.05));
    line(c, {17.4, 2.6}, {18.0, 4.6}, plum.withAlpha(0.35), 0.6);
    line(c, {21.8, 2.6}, {21.6, 4.6}, plum.withAlpha(0.35), 0.6);
}

// Tails first, then the band, then the knot over the place where they join.
void ninjaBand(Canvas& c, const HeroLook& l) {
    const Pt k{13.8, 7.6};
    cairo_new_path(c.cr());
    ribbon(c, k, {10.0, 4.0}, {7.0, 8.0}, {2.0, 4.6}, 2.2, 1.8, 1.0);
    flat(c, l.gear.darker(0.15));
    cairo_new_path(c.cr());
    ribbon(c, k, {10.0, 8.5}, {7.0, 11.5}, {2.6, 10.6}, 2.2, 1.8, 1.0);
    flat(c, l.gear);
    cairo_new_path(c.cr());
    c.circle(kHead.x, kHead.y, kHeadR);
    clipped(c, [&] {
        cairo_new_path(c.cr());
        // The band runs from x 12 to 30 and relies on the clip to end it at the head's edge.
        ribbon(c, {12.0, 8.2}, {17.0, 6.0}, {24.0, 5.0}, {30.0, 6.0}, 2.8, 2.8);
        flat(c, l.gear, 1.0);
    });
    cairo_new_path(c.cr());
    c.circle(k.x, k.y, 1.4);
    flat(c, l.gear);
    star(c, 23.6, 5.4, 1.1);
    c.fill(ink::silver);
}

void antennae(Canvas& c, const HeroLook& l) {
    const Pt stalks[][2] = {{{18.4, 5.6}, {15.8, 2.8}}, {{23.2, 5.4}, {25.6, 2.8}}};
    for (const auto& s : stalks) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), s[0].x, s[0].y);
        // The control points sit straight above the root and straight below the bobble, so the
        // stalk leaves the head upright and enters the bobble from underneath. The first stalk's
        // are (18.4, 3.6) and (15.8, 4.8).
        cairo_curve_to(c.cr(), s[0].x, s[0].y - 2, s[1].x, s[1].y + 2, s[1].x, s[1].y);
        c.stroke(plum, 2.2);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), s[0].x, s[0].y);
        cairo_curve_to(c.cr(), s[0].x, s[0].y - 2, s[1].x, s[1].y + 2, s[1].x, s[1].y);
        c.stroke(l.gear, 0.8);
        cairo_new_path(c.cr());
        c.circle(s[1].x, s[1].y, 1.35);
        shade(c, s[1].x, s[1].y, 1.4, l.gearTrim);
    }
}

void aviator(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    dome(c, kHeadR + 0.5, 10.6, l.gear);
    // Ear flap.
    cairo_new_path(cr);
    // The flap starts at y 9.2, above the cap's edge at 10.6, so the two pieces overlap without a
    // gap.
    c.roundedRect(15.0, 9.2, 5.0, 7.6, 2.4);
    shade(c, 17, 12, 4, l.gear);
    // Goggles pushed up on the forehead.
    tube(c, {14.0, 7.6}, {26.0, 6.4}, Color::hex(0x5D3A22), 1.8);
    // The lenses are painted over the strap. Each rim is a 1.0 plum ring with 0.5 of silver on it,
    // leaving 0.25 of plum on either side.
    for (const Pt& p : {Pt{23.4, 6.0}, Pt{27.0, 6.6}}) {
        cairo_new_path(cr);
        c.circle(p.x, p.y, 1.8);
        c.fill(ink::glass, true);
        c.stroke(plum, 1.0);
        cairo_new_path(cr);
        c.circle(p.x, p.y, 1.8);
        c.stroke(ink::silver, 0.5);
        gloss(c, p.x - 0.5, p.y - 0.5, 0.6, 0.5, 0.9);
    }
}

void beanie(Canvas& c, const HeroLook& l) {
    dome(c, kHeadR + 0.5, 9.0, l.gear);
    // The ribs begin at y 8.0, just inside the cuff that starts at 7.8, so their lower ends are
    // hidden when the cuff is painted.
    for (double x : {15.5, 18.5, 21.5, 24.5}) {
        line(c, {x, 8.0}, {x + 0.4, 4.8}, l.gear.darker(0.22), 0.6);
    }
    cairo_new_path(c.cr());
    c.roundedRect(12.6, 7.8, 16.8, 2.8, 1.4);
    shade(c, 20, 9, 8, l.gearTrim);
    cairo_new_path(c.cr());
    c.circle(16.4, 3.4, 2.1);
    shade(c, 16.4, 3.4, 2.1, l.gearTrim);
}

void cowboy(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 15.4, 7.0);
    cairo_curve_to(cr, 15.0, 3.0, 16.4, 1.2, 18.6, 1.8);
    cairo_curve_to(cr, 20.0, 2.6, 21.4, 2.6, 22.6, 1.6);
    cairo_curve_to(cr, 25.0, 1.0, 26.6, 3.0, 26.4, 6.8);
    cairo_close_path(cr);
    shade(c, 20, 3, 6, l.gear);
    cairo_new_path(cr);
    c.roundedRect(15.2, 4.8, 11.2, 1.6, 0.6);
    c.fill(l.gearTrim);
    // Brim, curling up at both ends.
    cairo_new_path(cr);
    cairo_move_to(cr, 9.4, 5.0);
    // The upper edge sags between the two raised tips to about y 7.4, and the lower edge returns
    // through (21.0, 9.4), making the brim about 2 thick in the middle.
    cairo_curve_to(cr, 12.0, 8.4, 29.0, 8.2, 32.2, 4.4);
    cairo_curve_to(cr, 31.4, 7.6, 29.0, 9.4, 21.0, 9.4);
    cairo_curve_to(cr, 13.0, 9.4, 10.2, 7.8, 9.4, 5.0);
    cairo_close_path(cr);
    shade(c, 20, 7, 10, l.gear.darker(0.05));
}

void party(Canvas& c, const HeroLook& l) {
    polygon(c, {{15.6, 6.6}, {24.6, 5.0}, {17.6, 2.4}});
    c.fill(l.gear, true);
    c.save();
    // The stripes are longer than the cone and are cut to it by this clip, which the restore
    // removes.
    cairo_clip_preserve(c.cr());
    cairo_new_path(c.cr());
    ribbon(c, {13.0, 4.6}, {17.0, 3.0}, {21.0, 2.0}, {26.0, 1.0}, 1.4, 1.4);
    ribbon(c, {13.0, 1.8}, {17.0, 0.2}, {21.0, -0.8}, {26.0, -1.6}, 1.2, 1.2);
    c.fill(l.gearTrim);
    c.restore();
    // The stripes replaced the path, so the cone is built again. Its outline waits until the clip
    // is gone, since the clip would cut away the outer half of the line.
    polygon(c, {{15.6, 6.6}, {24.6, 5.0}, {17.6, 2.4}});
    c.outline();
    cairo_new_path(c.cr());
    c.circle(17.6, 2.4, 1.4);
    shade(c, 17.6, 2.4, 1.4, pinkStrong);
}

// Takes no look because its colours are fixed. The beads below repeat the polygon's three peaks,
// so a peak and its bead must be changed together.
void crown(Canvas& c) {
    polygon(c, {{14.8, 7.8},
                {14.2, 3.2},
                {17.4, 5.2},
                {20.2, 2.2},
                {23.0, 4.8},
                {26.6, 2.8},
                {26.8, 7.2}});
    shade(c, 20, 4, 6, ink::gold);
    for (const Pt& p : {Pt{14.2, 3.2}, Pt{20.2, 2.2}, Pt{26.6, 2.8}}) {
        cairo_new_path(c.cr());
        c.circle(p.x, p.y, 0.9);
        flat(c, ink::gold.lighter(0.3), 0.8);
    }
    cairo_new_path(c.cr());
    c.circle(20.6, 5.8, 1.05);
    flat(c, ink::red, 0.7);
    cairo_new_path(c.cr());
    c.circle(16.6, 6.2, 0.75);
    flat(c, orbLight, 0.6);
    cairo_new_path(c.cr());
    c.circle(24.6, 5.6, 0.75);
    flat(c, orbLight, 0.6);
}

void topHat(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    c.save();
    cairo_translate(cr, 20.6, 6.6);
    // A negative angle lifts the right side: a point 8 to the right of the pivot rises by about
    // 1.1.
    cairo_rotate(cr, -8 * kDeg);
    cairo_new_path(cr);
    c.roundedRect(-4.6, -5.0, 9.2, 5.4, 0.8);
    c.restore();
    shade(c, 20, 3, 6, l.gear.lighter(0.1));
    c.save();
    cairo_translate(cr, 20.6, 6.6);
    cairo_rotate(cr, -8 * kDeg);
    cairo_new_path(cr);
    // This rect call takes its colour and paints at once, so it must run inside the transform. The
    // brim's ellipse is only added to the path here and is shaded after the restore; it is centred
    // on the crown's lower edge at 0.4 and covers it.
    c.rect(-4.0, -2.4, 8.0, 1.6, l.gearTrim);
    cairo_new_path(cr);
    c.ellipse(0, 0.4, 8.0, 1.5);
    c.restore();
    shade(c, 20, 6, 8, l.gear.lighter(0.05));
    gloss(c, 18.2, 2.6, 0.7, 2.0, 0.35);
}

// The ears belong to the pass before the head, which then covers their bases; the hood itself
// comes in the pass after the face.
void wolfHood(Canvas& c, const HeroLook& l, bool behind) {
    cairo_t* cr = c.cr();
    if (behind) {
        for (const auto& ear : {std::initializer_list<Pt>{{13.6, 7.6}, {13.0, 1.4}, {18.6, 4.4}},
                                std::initializer_list<Pt>{{19.4, 4.6}, {22.6, 1.4}, {25.2, 5.6}}}) {
            polygon(c, ear);
            shade(c, 18, 3, 5, l.gear);
        }
        polygon(c, {{14.6, 5.8}, {14.2, 2.6}, {16.8, 4.6}});
        c.fill(pinkMid);
        polygon(c, {{20.6, 4.6}, {22.4, 2.4}, {23.6, 5.0}});
        c.fill(pinkMid);
        return;
    }
    cairo_new_path(cr);
    c.circle(kHead.x - 0.3, kHead.y - 0.2, kHeadR + 0.7);
    // This ellipse is the face opening, left unpainted by the even-odd rule where it overlaps the
    // hood's circle.
    c.ellipse(25.0, 13.2, 5.6, 5.4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shade(c, kHead.x, kHead.y, kHeadR, l.gear);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    // The trim follows only the opening's left side, from 100° through 180° to 300°. Its radius of
    // 5.6 stays within 0.2 of the ellipse, so change both together.
    cairo_arc(cr, 25.0, 13.2, 5.6, 100 * kDeg, 300 * kDeg);
    c.stroke(l.gearTrim, 1.0);
}

void halo(Canvas& c) {
    cairo_new_path(c.cr());
    c.ellipse(20.4, 3.2, 5.4, 1.4);
    // Three strokes share one ellipse, widest first. The faint 2.8 gold shows 0.2 beyond the 2.4
    // plum as a glow, and the plum shows 0.7 on each side of the bright 1.0 ring.
    c.stroke(ink::gold.withAlpha(0.35), 2.8);
    cairo_new_path(c.cr());
    c.ellipse(20.4, 3.2, 5.4, 1.4);
    c.stroke(plum, 2.4);
    cairo_new_path(c.cr());
    c.ellipse(20.4, 3.2, 5.4, 1.4);
    c.stroke(ink::gold.lighter(0.3), 1.0);
}

void robotDome(Canvas& c, const HeroLook& l) {
    tube(c, {19.6, 5.0}, {18.6, 2.6}, ink::silver, 1.8);
    cairo_new_path(c.cr());
    c.circle(18.5, 2.3, 1.3);
    shade(c, 18.5, 2.3, 1.3, l.gearTrim);
    // The dome is painted after the antenna so that it can cover the foot of the stalk.
    dome(c, kHeadR + 0.5, 8.2, l.gear);
    cairo_new_path(c.cr());
    c.circle(17.4, 12.6, 2.0);
    shade(c, 17.4, 12.6, 2, l.gear);
    line(c, {16.4, 12.6}, {18.4, 12.6}, plum, 0.6);
    // The rivets sit at y 7.2, 1.0 above the dome's lower edge.
    for (double x : {16.0, 19.5, 23.0}) {
        cairo_new_path(c.cr());
        c.circle(x, 7.2, 0.45);
        c.fill(plum.withAlpha(0.7));
    }
}

}  // namespace

// Runs twice per hero, before and after the head. The wolf hood is handled first because it alone
// has parts for both passes; every other hat waits for the front pass.
void drawHat(Canvas& c, const HeroLook& l, bool behind) {
    if (l.hat == Hat::WolfHood) {
        wolfHood(c, l, behind);
        return;
    }
    if (behind) {
        return;
    }
    switch (l.hat) {
        case Hat::None:
            break;
        case Hat::Bow:
            bow(c, l);
            break;
        case Hat::Headset:
            headset(c, l);
            break;
        case Hat::KnightHelm:
            knightHelm(c, l);
            break;
        case Hat::Wizard:
            wizard(c, l);
            break;
        case Hat::SpaceBubble:
            spaceBubble(c, l);
            break;
        case Hat::RacingHelm:
            racingHelm(c, l);
            break;
        case Hat::FlowerCrown:
            flowerCrown(c, l);
            break;
        case Hat::Tricorne:
            tricorne(c, l);
            break;
        case Hat::Viking:
            viking(c, l);
            break;
        case Hat::Mohawk:
            mohawk(c, l);
            break;
        case Hat::Chef:
            chef(c, l);
            break;
        case Hat::NinjaBand:
            ninjaBand(c, l);
            break;
        case Hat::Antennae:
            antennae(c, l);
            break;
        case Hat::Aviator:
            aviator(c, l);
            break;
        case Hat::Beanie:
            beanie(c, l);
            break;
        case Hat::Cowboy:
            cowboy(c, l);
            break;
        case Hat::Party:
            party(c, l);
            break;
        case Hat::Crown:
            crown(c);
            break;
        case Hat::TopHat:
            topHat(c, l);
            break;
        // Already handled above; the case keeps the switch listing every hat.
        case Hat::WolfHood:
            break;
        case Hat::Halo:
            halo(c);
            break;
        case Hat::RobotDome:
            robotDome(c, l);
            break;
    }
}

}  // namespace assetgen::art::hero
