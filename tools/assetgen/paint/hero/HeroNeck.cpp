/*
 * Paints the piece worn where Maskovel meets Trundi, chosen by the look's neck field. drawNeck
 * picks the shape and its colour source; scarf and bandana lay down their loose end first and then
 * share wrap(), which covers where that end begins.
 */
#include "HeroGearArt.h"
#include "HeroPen.h"

namespace assetgen::art::hero {

using namespace palette;

namespace {

/// The wrap around Maskovel's lower edge, where it meets Trundi's back.
void wrap(Canvas& c, Color color) {
    cairo_new_path(c.cr());
    // The curve sags between its ends: halfway along, its centre is at about (20.6, 19.3), below
    // both end points.
    ribbon(c, {14.4, 18.0}, {18.0, 19.6}, {23.0, 19.8}, {27.4, 18.4}, 2.4, 2.4);
    shade(c, 20, 17, 7, color);
}

void scarf(Canvas& c, Color color, bool longTail) {
    cairo_new_path(c.cr());
    if (longTail) {
        // The long tail reaches left to x = 1.9, the short one to 5.4.
        ribbon(c, {16.0, 18.0}, {10.0, 13.0}, {6.0, 19.0}, {1.9, 14.2}, 2.8, 2.2, 1.2);
    } else {
        ribbon(c, {16.0, 18.0}, {12.0, 15.4}, {9.0, 19.6}, {5.4, 17.0}, 2.8, 2.4, 1.0);
    }
    shade(c, 9, 15, 7, color.darker(0.08));
    wrap(c, color);
}

void bowTie(Canvas& c, const HeroLook& l) {
    const Pt k{27.0, 17.8};
    polygon(c, {{k.x, k.y}, {k.x - 3.2, k.y - 2.2}, {k.x - 3.2, k.y + 2.2}});
    flat(c, l.gearTrim, 1.0);
    polygon(c, {{k.x, k.y}, {k.x + 3.2, k.y - 2.2}, {k.x + 3.2, k.y + 2.2}});
    flat(c, l.gearTrim.darker(0.1), 1.0);
    // Drawn last so the knot hides the two tips that meet at k.
    cairo_new_path(c.cr());
    c.circle(k.x, k.y, 1.0);
    flat(c, l.gearTrim.darker(0.2), 0.9);
}

void bandana(Canvas& c) {
    polygon(c, {{22.0, 18.4}, {27.8, 17.2}, {25.6, 22.0}});
    shade(c, 24, 19, 3, ink::red);
    wrap(c, ink::red);
    for (double x : {17.0, 20.0, 23.0}) {
        cairo_new_path(c.cr());
        // Dots drop slightly to the right: 18.4, 18.55, 18.7.
        c.circle(x, 18.4 + (x - 17) * 0.05, 0.4);
        c.fill(white);
    }
}

}  // namespace

void drawNeck(Canvas& c, const HeroLook& l) {
    switch (l.neck) {
        case Neck::None:
            break;
        case Neck::Scarf:
            scarf(c, l.gear, false);
            break;
        case Neck::LongScarf:
            scarf(c, l.gearTrim, true);
            break;
        case Neck::BowTie:
            bowTie(c, l);
            break;
        case Neck::Bandana:
            bandana(c);
            break;
    }
}

}  // namespace assetgen::art::hero
