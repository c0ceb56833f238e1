/*
 * Paints a rider and the bird under it as flat layers, back to front, so each step covers what
 * earlier steps left in its way. drawDuo fixes that order and fetches the gear painters between
 * its own shapes; the look supplies colours and choices and is only read. All steps share the
 * canvas's single current path, so shapes begin by clearing it, then build, then fill or stroke.
 */
#include "HeroDuo.h"

#include "HeroGearArt.h"
#include "HeroPen.h"

namespace assetgen::art::hero {

using namespace palette;

namespace {

// Leaves the ellipse as the current path and paints nothing; the caller fills, clips or outlines
// it.
void bodyPath(Canvas& c) {
    cairo_new_path(c.cr());
    c.ellipse(kBody.x, kBody.y, kBodyRx, kBodyRy);
}

void headPath(Canvas& c) {
    cairo_new_path(c.cr());
    c.circle(kHead.x, kHead.y, kHeadR);
}

// The tails need a mask and free space behind the head. A Cape or Jetpack still lets them show,
// while BeeWings hides them, and NinjaBand brings two tails of its own.
bool maskTailsShow(const HeroLook& look) {
    const bool wings = look.back == Back::FairyWings || look.back == Back::AngelWings ||
                       look.back == Back::BeeWings;
    return look.showMask && !wings && look.hat != Hat::NinjaBand && look.hat != Hat::SpaceBubble &&
           look.hat != Hat::WolfHood;
}

// Both tails start at the knot and fan out, ending 3.2 above and 3.2 below it. The darker upper
// one goes first, and the knot comes last to cover both roots.
void maskTails(Canvas& c, const HeroLook& look) {
    const Pt k = kMaskKnot;
    cairo_new_path(c.cr());
    ribbon(c, k, {k.x - 4, k.y - 3.5}, {k.x - 7, k.y + 0.5}, {k.x - 11.2, k.y - 3.2}, 2.6, 2.2,
           1.2);
    flat(c, look.mask.darker(0.12));
    cairo_new_path(c.cr());
    ribbon(c, k, {k.x - 4, k.y - 0.5}, {k.x - 6, k.y + 4.5}, {k.x - 10.4, k.y + 3.2}, 2.6, 2.2,
           1.2);
    flat(c, look.mask);
    cairo_new_path(c.cr());
    c.circle(k.x + 0.4, k.y, 1.5);
    flat(c, look.mask);
}

void maskovel(Canvas& c, const HeroLook& look) {
    headPath(c);
    shade(c, kHead.x, kHead.y, kHeadR, look.maskovel);
    if (look.showMask) {
        headPath(c);
        clipped(c, [&] {
            cairo_new_path(c.cr());
            cairo_t* cr = c.cr();
            // A domino band, dipping a little between the eyes.
            cairo_move_to(cr, 12.0, 8.9);
            cairo_curve_to(cr, 18.0, 8.2, 23.0, 7.6, 30.0, 8.2);
            cairo_line_to(cr, 30.0, 14.2);
            // The lower edge runs back from right to left. Its highest point, (26.2, 13.4), is the
            // notch between the two sags.
            cairo_curve_to(cr, 28.6, 15.0, 27.0, 14.0, 26.2, 13.4);
            cairo_curve_to(cr, 25.0, 15.2, 22.6, 15.0, 21.6, 14.4);
            cairo_curve_to(cr, 18.0, 13.9, 15.0, 14.0, 12.0, 14.4);
            cairo_close_path(cr);
            // The fill keeps the path, so the stroke below outlines the same band.
            c.fillLinear(0, 8, 0, 15,
                         {{0.0, look.mask.lighter(0.22)}, {1.0, look.mask.darker(0.1)}}, true);
            c.stroke(plum, 1.0);
            gloss(c, 19.0, 9.6, 2.6, 0.7, 0.45);
        });
    }
    // The far eye peeks at the edge of the face, the near one is big.
    eye(c, kEyeFar, 1.15, 1.9);
    eye(c, kEyeNear, 1.65, 2.15);
    // Smile and blush.
    cairo_new_path(c.cr());
    // Angles grow towards positive y, which is down, so 0.35 to 2.5 radians (about 20° to 143°) is
    // the underside of the circle: a smile.
    cairo_arc(c.cr(), 26.0, 15.4, 1.5, 0.35, 2.5);
    c.stroke(plum, 0.9);
    cairo_new_path(c.cr());
    c.ellipse(22.6, 15.9, 1.3, 0.75);
    c.fill(pinkMid.withAlpha(0.55));
    // Outline again so the band and eyes sit inside a clean silhouette.
    headPath(c);
    c.outline();
}

// Two feathers, painted before the body so that it can cover their right-hand ends.
void trundiTail(Canvas& c, const HeroLook& look) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 12.5, 25.0);
    cairo_curve_to(cr, 8.0, 20.4, 3.0, 20.6, 1.9, 22.6);
    cairo_curve_to(cr, 1.4, 24.6, 5.5, 27.4, 11.5, 29.0);
    cairo_close_path(cr);
    shade(c, 7, 24, 5, look.wing);
    cairo_new_path(cr);
    cairo_move_to(cr, 11.8, 28.0);
    cairo_curve_to(cr, 7.0, 28.0, 2.6, 30.2, 2.6, 32.0);
    cairo_curve_to(cr, 2.8, 34.0, 7.6, 33.6, 12.6, 32.2);
    cairo_close_path(cr);
    shade(c, 7, 31, 5, look.wing.darker(0.08));
}

void trundiFeet(Canvas& c, const HeroLook& look) {
    for (const Pt& p : {Pt{22.8, 38.0}, Pt{29.2, 38.2}}) {
        cairo_new_path(c.cr());
        c.ellipse(p.x, p.y, 2.3, 1.5);
        flat(c, look.beak.darker(0.05));
    }
}

void trundiWing(Canvas& c, const HeroLook& look) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 29.0, 27.6);
    cairo_curve_to(cr, 25.0, 21.6, 16.0, 18.4, 8.6, 19.6);
    cairo_curve_to(cr, 11.0, 24.6, 18.0, 31.6, 28.2, 30.4);
    cairo_close_path(cr);
    shade(c, 18, 23, 9, look.wing);
    // Two feather creases.
    cairo_new_path(cr);
    cairo_move_to(cr, 14.0, 22.2);
    cairo_curve_to(cr, 18.0, 25.0, 21.0, 26.8, 25.0, 28.0);
    c.stroke(look.wing.darker(0.3), 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, 19.5, 22.2);
    cairo_curve_to(cr, 22.0, 24.0, 24.0, 25.4, 27.0, 27.0);
    c.stroke(look.wing.darker(0.3), 0.8);
}

void trundiFace(Canvas& c, const HeroLook& look) {
    cairo_t* cr = c.cr();
    // Beak, pointing ahead.
    cairo_new_path(cr);
    cairo_move_to(cr, 40.8, 25.6);
    cairo_curve_to(cr, 43.4, 25.6, 45.3, 27.0, 45.7, 28.6);
    cairo_curve_to(cr, 45.0, 30.2, 43.0, 31.0, 40.6, 30.8);
    cairo_close_path(cr);
    shade(c, 42.5, 27.5, 3.5, look.beak);
    // The mouth line lies at the height of the beak's tip, y 28.6, and stops at x 45.2, just short
    // of the tip at 45.7.
    line(c, {41.4, 28.6}, {45.2, 28.6}, look.beak.darker(0.35), 0.7);
    eye(c, kTrundiEye, 2.1, 2.6);
    cairo_new_path(cr);
    c.ellipse(37.4, 29.8, 1.7, 1.0);
    c.fill(pinkMid.withAlpha(0.5));
}

// The head gear is called twice, once on each side of the body fill.
void trundi(Canvas& c, const HeroLook& look) {
    trundiFeet(c, look);
    trundiTail(c, look);
    drawTrundiTop(c, look, true);
    bodyPath(c);
    c.fillRadial(
        kBody.x - 7, kBody.y - 8, 1.0, kBody.x - 2, kBody.y - 2, kBodyRx * 1.15,
        {{0.0, look.trundi.lighter(0.35)}, {0.55, look.trundi}, {1.0, look.trundi.darker(0.2)}},
        true);
    // Clips to the body path that the fill above kept.
    clipped(c, [&] {
        // A light belly along the underside, under the body's pattern.
        cairo_new_path(c.cr());
        c.ellipse(30.0, 36.4, 12.6, 6.0);
        c.fill(look.belly);
        drawPattern(c, look);
        // The darker band of the lower right, over everything on the body.
        cairo_new_path(c.cr());
        // At its centre height this ellipse passes the body by 1 on the left and 7 on the right;
        // the clip trims it to a band.
        c.ellipse(kBody.x + 3.0, kBody.y + 12.0, kBodyRx + 4, 5.0);
        c.fill(plum.withAlpha(0.1));
        gloss(c, 20.0, 21.0, 6.0, 1.6, 0.4);
    });
    // The painting inside the clip replaced the path, so it is rebuilt. Outlining outside the clip
    // keeps the line's full width.
    bodyPath(c);
    c.outline();
    drawEmblem(c, look);
    trundiWing(c, look);
    trundiFace(c, look);
    drawTrundiTop(c, look, false);
}

// The shoulder follows armRaised, so `hand` must be picked by the same flag, as drawDuo does.
void arm(Canvas& c, const HeroLook& look, Pt hand) {
    const Pt shoulder = look.armRaised ? kShoulderUp : kShoulderRest;
    tube(c, shoulder, hand, look.maskovel.darker(0.04), 3.2);
    cairo_new_path(c.cr());
    c.circle(hand.x, hand.y, 1.9);
    shade(c, hand.x, hand.y, 1.9, look.maskovel);
}

}  // namespace

void drawDuo(Canvas& c, const HeroLook& look) {
    drawBack(c, look);
    if (maskTailsShow(look)) {
        maskTails(c, look);
    }
    // Only the wolf hood paints anything in this pass.
    drawHat(c, look, true);
    maskovel(c, look);
    drawWhiskers(c, look);
    drawEyewear(c, look);
    drawHat(c, look, false);
    trundi(c, look);
    const Pt hand = look.armRaised ? kHandUp : kHandRest;
    // A guitar is worn in front of the body; everything else is gripped from in front.
    if (look.prop == Prop::Guitar) {
        arm(c, look, hand);
        drawProp(c, look, hand);
    } else {
        drawProp(c, look, hand);
        arm(c, look, hand);
    }
    // The neckwear wraps over the shoulder the arm comes from.
    drawNeck(c, look);
}

}  // namespace assetgen::art::hero
