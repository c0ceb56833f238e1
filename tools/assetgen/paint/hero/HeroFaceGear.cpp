/*
 * Paints the accessories that lie on the rider's face, choosing one piece per call from the look.
 * Whiskers go on before eyewear, both after the head with its mask, eyes and smile, so these
 * pieces cover features that are already there. Lenses are placed from the eye constants, while
 * straps, hair and the visor use fixed box coordinates and must be adjusted by hand if the face
 * moves.
 */
#include "HeroGearArt.h"
#include "HeroPen.h"

namespace assetgen::art::hero {

using namespace palette;

// Only the star shades take a colour from the look. There is no default case, so an enumerator
// without a case draws nothing.
void drawEyewear(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    switch (l.eyewear) {
        case Eyewear::None:
            break;
        case Eyewear::StarShades: {
            line(c, {14.6, 10.4}, {23.0, 10.8}, plum, 1.2);
            for (const Pt& p : {kEyeFar, kEyeNear}) {
                // The size depends on which side of x = 26 the eye lies: outer star radius 2.31 to
                // the right of it, 3.15 otherwise. Moving an eye across that line changes its
                // lens.
                const double r = p.x > 26 ? 2.2 : 3.0;
                cairo_new_path(cr);
                star(c, p.x, p.y, r * 1.05);
                c.fill(ink::ink, true);
                c.stroke(l.gearTrim, 0.9);
                gloss(c, p.x - r * 0.25, p.y - r * 0.25, r * 0.3, r * 0.2, 0.8);
            }
            break;
        }
        case Eyewear::EyePatch:
            line(c, {14.0, 8.2}, {28.2, 13.6}, ink::ink, 0.9);
            cairo_new_path(cr);
            c.ellipse(kEyeFar.x - 0.1, kEyeFar.y, 1.6, 2.2);
            flat(c, ink::ink, 0.9);
            break;
        case Eyewear::Monocle:
            cairo_new_path(cr);
            c.circle(kEyeNear.x, kEyeNear.y, 2.4);
            c.fill(ink::glass.withAlpha(0.25), true);
            // A 0.6 gold line over this 1.3 plum one leaves 0.35 of plum showing on each side.
            c.stroke(plum, 1.3);
            cairo_new_path(cr);
            c.circle(kEyeNear.x, kEyeNear.y, 2.4);
            c.stroke(ink::gold, 0.6);
            cairo_new_path(cr);
            // The chain starts about 2.68 from the lens centre, which is within the rim's stroke
            // (2.4 + 0.65), so it looks attached.
            cairo_move_to(cr, kEyeNear.x - 1.2, kEyeNear.y + 2.4);
            cairo_curve_to(cr, 22.0, 16.0, 21.0, 17.0, 19.6, 18.4);
            c.stroke(ink::gold, 0.5);
            break;
        case Eyewear::Visor:
            cairo_new_path(cr);
            // The band covers y 9 to 13.8, the same span as its gradient, and the 0.75 alpha lets
            // the eyes show through.
            c.roundedRect(21.0, 9.0, 8.4, 4.8, 2.2);
            c.fillLinear(0, 9, 0, 13.8,
                         {{0.0, beamBlue.withAlpha(0.75)}, {1.0, orbDark.withAlpha(0.75)}}, true);
            c.stroke(plum, 1.2);
            line(c, {22.6, 10.2}, {25.6, 10.2}, white.withAlpha(0.8), 0.6);
            break;
    }
}

void drawWhiskers(Canvas& c, const HeroLook& l) {
    cairo_t* cr = c.cr();
    switch (l.whiskers) {
        case Whiskers::None:
            break;
        case Whiskers::Moustache:
            // A handlebar under the nose; it stands in for the smile.
            cairo_new_path(cr);
            cairo_move_to(cr, 26.2, 14.2);
            cairo_curve_to(cr, 24.6, 13.4, 22.6, 14.0, 22.4, 16.2);
            cairo_curve_to(cr, 23.8, 15.4, 25.0, 16.4, 26.2, 15.8);
            cairo_curve_to(cr, 27.4, 16.4, 28.8, 15.8, 29.8, 15.6);
            cairo_curve_to(cr, 29.4, 14.0, 27.6, 13.4, 26.2, 14.2);
            cairo_close_path(cr);
            shade(c, 26, 14.6, 3, l.hair);
            break;
        case Whiskers::Beard:
            // The beard hides the smile painted with the face, so a slightly smaller mouth is
            // drawn again on top of it.
            cairo_new_path(cr);
            cairo_move_to(cr, 17.2, 13.0);
            cairo_curve_to(cr, 18.6, 15.0, 22.0, 14.6, 24.6, 14.4);
            cairo_curve_to(cr, 26.8, 14.2, 28.6, 13.8, 29.0, 13.6);
            cairo_curve_to(cr, 29.4, 17.0, 27.0, 21.4, 23.6, 21.6);
            cairo_curve_to(cr, 20.0, 21.8, 17.0, 19.0, 17.2, 13.0);
            cairo_close_path(cr);
            shade(c, 22, 15, 5, l.hair);
            line(c, {21.0, 16.6}, {21.6, 19.0}, l.hair.darker(0.25), 0.6);
            line(c, {24.4, 16.4}, {24.6, 19.2}, l.hair.darker(0.25), 0.6);
            cairo_new_path(cr);
            cairo_arc(cr, 26.0, 15.2, 1.2, 0.4, 2.6);
            c.stroke(plum, 0.8);
            break;
        case Whiskers::Fangs:
            // The roots at y 16.4 to 16.6 sit on the smile's curve, whose lowest point is 15.4 +
            // 1.5 = 16.9.
            polygon(c, {{25.0, 16.4}, {25.8, 16.6}, {25.3, 17.7}});
            flat(c, white, 0.5);
            polygon(c, {{26.6, 16.6}, {27.4, 16.4}, {27.1, 17.6}});
            flat(c, white, 0.5);
            break;
    }
}

}  // namespace assetgen::art::hero
