/*
 * Paints whatever a hero wears on its back, chosen by the look's back value. drawBack is the
 * single entry and passes control to one painter per kind of gear. The coordinates are fixed
 * points, so placing and scaling are left to the transform already set on the canvas. Within each
 * painter the parts go from back to front, and details such as folds, veins and trim come last
 * because they lie on top of the filled shape.
 */
#include "HeroGearArt.h"
#include "HeroPen.h"

namespace assetgen::art::hero {

using namespace palette;

namespace {

void cape(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 17.0, 13.6);
    cairo_curve_to(cr, 12.0, 10.5, 6.0, 6.5, 1.2, 6.8);
    // Three short curves from here form the ragged left hem, running down to the lower corner at
    // (3.4, 18).
    cairo_curve_to(cr, 2.8, 9.0, 1.4, 11.0, 2.6, 12.6);
    cairo_curve_to(cr, 3.6, 14.4, 1.8, 16.0, 3.4, 18.0);
    cairo_curve_to(cr, 9.0, 19.4, 15.0, 19.6, 20.0, 18.6);
    cairo_close_path(cr);
    c.fillLinear(1, 7, 10, 19, {{0.0, l.gear.lighter(0.2)}, {1.0, l.gear.darker(0.22)}}, true);
    c.outline();
    line(c, {13.0, 13.4}, {4.0, 10.4}, l.gear.darker(0.3), 0.7);
    line(c, {14.0, 16.4}, {5.0, 15.6}, l.gear.darker(0.3), 0.7);
    cairo_new_path(cr);
    c.circle(18.2, 16.8, 1.3);
    flat(c, l.gearTrim, 1.0);
}

void jetpack(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    // Flame first, blowing back and down.
    cairo_new_path(cr);
    // The flame's root reaches under the tank and the nozzle, which are painted later and hide
    // where it starts.
    cairo_move_to(cr, 10.0, 17.4);
    cairo_curve_to(cr, 7.0, 17.4, 3.0, 19.4, 1.0, 21.0);
    cairo_curve_to(cr, 4.0, 21.6, 8.0, 21.4, 11.4, 19.8);
    cairo_close_path(cr);
    c.fillLinear(11, 18, 1, 21, {{0.0, flameHot}, {1.0, flameOuter}}, true);
    c.stroke(plum, 1.0);
    cairo_new_path(cr);
    c.roundedRect(8.8, 7.0, 6.4, 11.0, 2.2);
    shade(c, 12, 10, 6, l.gear);
    cairo_new_path(cr);
    c.roundedRect(8.8, 10.8, 6.4, 2.0, 0.6);
    flat(c, l.gearTrim, 0.8);
    cairo_new_path(cr);
    c.roundedRect(9.4, 17.0, 3.6, 2.6, 0.8);
    flat(c, steel, 1.0);
}

void fairyWings(Canvas& c, const HeroLook& l) {
    const Color skin = l.gear.lighter(0.55).withAlpha(0.85);
    for (int i = 0; i < 2; ++i) {
        c.save();
        cairo_translate(c.cr(), 14.6, 10.6);
        // Angles are in radians with y pointing down, so -2.35 aims the first wing up and to the
        // left and -2.95 aims the second almost straight left. Each ellipse is centred slightly
        // less than its half-length from the pivot, so the wing roots overlap there.
        cairo_rotate(c.cr(), i == 0 ? -2.35 : -2.95);
        cairo_new_path(c.cr());
        c.ellipse(i == 0 ? 5.6 : 4.6, 0, i == 0 ? 6.0 : 4.8, i == 0 ? 3.0 : 2.4);
        c.restore();
        // Filled after the restore, so both wings share one gradient in the hero's coordinates
        // instead of each turning its own.
        c.fillLinear(4, 2, 14, 12, {{0.0, white.withAlpha(0.9)}, {1.0, skin}}, true);
        c.stroke(plum, 1.2);
    }
    line(c, {13.6, 9.8}, {8.6, 4.2}, l.gear.withAlpha(0.7), 0.6);
    line(c, {13.2, 11.0}, {7.2, 10.0}, l.gear.withAlpha(0.7), 0.6);
}

void angelWings(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 15.6, 14.0);
    cairo_curve_to(cr, 13.6, 7.0, 8.0, 2.6, 1.4, 3.0);
    // The trailing edge steps back to the shoulder in scallops that read as feather tips, and the
    // last curve ends on the starting point.
    cairo_curve_to(cr, 2.6, 4.8, 2.0, 6.0, 3.4, 7.0);
    cairo_curve_to(cr, 2.6, 8.6, 3.2, 10.0, 5.0, 10.4);
    cairo_curve_to(cr, 4.6, 12.2, 5.6, 13.6, 8.0, 13.4);
    cairo_curve_to(cr, 8.4, 15.2, 11.6, 16.4, 15.6, 14.0);
    cairo_close_path(cr);
    shade(c, 8, 6, 8, white);
    line(c, {13.4, 11.0}, {5.0, 7.0}, Color::hex(0xE3D2DC), 0.7);
    line(c, {14.0, 13.0}, {7.6, 11.0}, Color::hex(0xE3D2DC), 0.7);
}

void beeWings(Canvas& c) {
    for (int i = 0; i < 2; ++i) {
        c.save();
        cairo_translate(c.cr(), 15.0, 10.0);
        cairo_rotate(c.cr(), i == 0 ? -2.3 : -2.85);
        cairo_new_path(c.cr());
        c.ellipse(i == 0 ? 4.6 : 4.0, 0, i == 0 ? 4.8 : 4.2, i == 0 ? 2.6 : 2.2);
        c.restore();
        c.fill(Color::hex(0xE1F5FE, 0.8), true);
        c.stroke(plum, 1.1);
    }
}

}  // namespace

void drawBack(Canvas& c, const HeroLook& l) {
    // There is no default case: a Back value without a case of its own draws nothing, just like
    // None.
    switch (l.back) {
        case Back::None:
            break;
        case Back::Cape:
            cape(c, l);
            break;
        case Back::Jetpack:
            jetpack(c, l);
            break;
        case Back::FairyWings:
            fairyWings(c, l);
            break;
        case Back::AngelWings:
            angelWings(c);
            break;
        case Back::BeeWings:
            beeWings(c);
            break;
    }
}

}  // namespace assetgen::art::hero
