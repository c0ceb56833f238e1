#include "TapArt.h"

#include "HazardShapes.h"

namespace assetgen::art::hazards {

using namespace palette;

namespace {

const Color kGlove = white;
const Color kGloveShade = Color::hex(0xE9DCE6);

void gloveFill(Canvas& c, double top, double bottom) {
    c.fillLinear(0, top, 0, bottom, {{0.0, kGlove}, {0.7, cream}, {1.0, kGloveShade}}, true);
    c.outline();
}

}  // namespace

void paintTapPrompt(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const bool down = frame % 2 == 1;
    const double dy = down ? 5.0 : 0.0;
    const double tipX = 17.0;
    const double tipY = 41.0 + dy;

    // Ripple where the finger lands.
    if (down) {
        c.ellipse(tipX, tipY + 1.0, 15.0, 4.8);
        c.stroke(pinkMid.withAlpha(0.45), 1.6);
        c.ellipse(tipX, tipY + 1.0, 9.5, 3.0);
        c.stroke(pinkStrong.withAlpha(0.85), 1.8);
        c.ellipse(tipX, tipY + 1.0, 4.0, 1.3);
        c.fill(pinkLight.withAlpha(0.9));
    } else {
        // Hover: a faint target under the finger.
        c.ellipse(tipX, 47.0, 5.5, 1.8);
        c.fill(pinkStrong.withAlpha(0.3));
    }
    // Motion ticks beside the finger while it presses.
    if (down) {
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, tipX + s * 7.5, tipY - 9.0);
            cairo_line_to(cr, tipX + s * 10.5, tipY - 7.0);
            c.stroke(pinkStrong, 1.5);
        }
    }

    // Curled fingers beside the pointing one, under the palm's lower edge.
    const double palmTop = 8.0 + dy;
    const double palmBottom = 27.0 + dy;
    for (int i = 0; i < 3; ++i) {
        const double x = 21.0 + i * 4.4;
        c.roundedRect(x, palmBottom - 6.5 - i * 0.6, 5.4, 8.0, 2.7);
        gloveFill(c, palmBottom - 6.5, palmBottom + 1.5);
    }
    // Thumb, tucked along the left of the palm; the palm hides its inner half.
    c.save();
    cairo_translate(cr, 12.5, palmTop + 10.5);
    cairo_rotate(cr, 0.45);
    c.ellipse(0, 0, 3.6, 6.2);
    c.restore();
    gloveFill(c, palmTop + 4.0, palmTop + 17.0);
    // Palm.
    c.roundedRect(11.0, palmTop, 22.0, palmBottom - palmTop, 6.0);
    gloveFill(c, palmTop, palmBottom);
    // Knuckle creases.
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        const double x = 25.2 + i * 4.4;
        cairo_move_to(cr, x, palmBottom - 3.5);
        cairo_line_to(cr, x, palmBottom - 1.0);
        c.stroke(plum.withAlpha(0.7), 1.0);
    }
    // Pointing finger.
    c.roundedRect(tipX - 3.6, palmBottom - 9.0, 7.2, tipY - (palmBottom - 9.0), 3.6);
    gloveFill(c, palmBottom - 9.0, tipY);
    cairo_new_path(cr);
    cairo_move_to(cr, tipX - 1.4, palmBottom + 1.0);
    cairo_line_to(cr, tipX + 1.6, palmBottom + 1.0);
    c.stroke(plum.withAlpha(0.6), 0.9);
    // Cuff.
    c.roundedRect(9.5, palmTop - 6.0, 25.0, 7.5, 3.0);
    c.fillLinear(0, palmTop - 6.0, 0, palmTop + 1.5,
                 {{0.0, pinkMid.lighter(0.2)}, {1.0, pinkStrong.darker(0.1)}}, true);
    c.outline();
    c.roundedRect(12.0, palmTop - 4.6, 12.0, 1.6, 0.8);
    c.fill(white.withAlpha(0.5));
    // Shade down the finger's right side, and its middle joint.
    c.roundedRect(tipX + 0.9, palmBottom - 1.0, 1.5, tipY - palmBottom - 1.0, 0.75);
    c.fill(kGloveShade.darker(0.08));
    cairo_new_path(cr);
    cairo_move_to(cr, tipX - 1.6, tipY - 8.0);
    cairo_curve_to(cr, tipX - 0.6, tipY - 7.3, tipX + 0.6, tipY - 7.3, tipX + 1.6, tipY - 8.0);
    c.stroke(plum.withAlpha(0.55), 0.8);
}

}  // namespace assetgen::art::hazards
