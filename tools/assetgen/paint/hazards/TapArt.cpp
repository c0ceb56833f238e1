#include "TapArt.h"

#include "../home/PixelBorder.h"
#include "../home/PixelLetters.h"
#include "HazardShapes.h"

namespace assetgen::art::hazards {

using namespace palette;

namespace {

const Color kSkin = sand.mix(pinkLight, 0.35);
const Color kSkinShade = kSkin.darker(0.12);
const Color kNail = pinkLight.mix(cream, 0.25);

/// Letters two points a cell, so the word reads at one pixel per point.
const home::LetterSetting kWordSet{2, 2, 2, 0};

void skinFill(Canvas& c, double top, double bottom) {
    c.fillLinear(0, top, 0, bottom, {{0.0, kSkin.lighter(0.25)}, {0.6, kSkin}, {1.0, kSkinShade}},
                 true);
    c.outline();
}

/// "TAP" in white pixel capitals with a strong-pink ring and a plum drop, like the game's
/// pinkBorder captions; its ink spans x 3..37 and y 1..18 whatever the frame.
void word(Canvas& c) {
    const int w = static_cast<int>(c.width());
    const int h = static_cast<int>(c.height());
    home::PixelMask ink(w, h);
    const int wordW = home::letters::width("TAP", kWordSet);
    home::letters::stamp(ink, (w - wordW) / 2, 2, "TAP", kWordSet);
    home::PixelBorder{{pinkStrong}, plum, 2}.paint(c, ink);
    ink.paint(c, white);
}

}  // namespace

void paintTapPrompt(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const bool down = frame % 2 == 1;
    const double dy = down ? 3.0 : 0.0;
    const double tipX = 16.0;
    const double tipY = 46.0 + dy;

    word(c);

    // Where the finger lands: a faint target while it hovers, a ripple once it presses.
    if (down) {
        c.ellipse(tipX, tipY, 14.0, 3.6);
        c.stroke(pinkMid.withAlpha(0.5), 1.5);
        c.ellipse(tipX, tipY, 8.5, 2.2);
        c.stroke(pinkStrong.withAlpha(0.9), 1.5);
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, tipX + s * 6.5, tipY - 7.5);
            cairo_line_to(cr, tipX + s * 9.5, tipY - 9.5);
            c.stroke(pinkStrong, 1.5);
        }
    } else {
        c.ellipse(tipX, 50.0, 5.5, 1.6);
        c.fill(pinkStrong.withAlpha(0.35));
    }

    // The back of a right hand pointing down: the wrist comes in from the top right, three
    // curled fingers lie under the fist beside the pointing one, the thumb along its left.
    const double knuckles = 35.0 + dy;
    cairo_new_path(cr);
    cairo_move_to(cr, 22.0, 26.0 + dy);
    cairo_line_to(cr, 31.0, 20.5 + dy);
    cairo_line_to(cr, 37.5, 24.0 + dy);
    cairo_line_to(cr, 33.0, 31.0 + dy);
    cairo_close_path(cr);
    skinFill(c, 20.5 + dy, 31.0 + dy);
    c.roundedRect(12.0, 23.5 + dy, 22.0, knuckles - 23.5 - dy - 2.0, 5.5);
    skinFill(c, 23.5 + dy, knuckles);
    for (int i = 0; i < 3; ++i) {
        const double x = 19.6 + i * 4.6;
        c.roundedRect(x, knuckles - 6.0, 5.2, 6.5 - i * 0.5, 2.6);
        skinFill(c, knuckles - 6.0, knuckles + 0.5);
    }
    // Thumb, along the pointing finger's left.
    c.save();
    cairo_translate(cr, 11.8, 33.0 + dy);
    cairo_rotate(cr, 0.35);
    c.ellipse(0, 0, 2.6, 4.6);
    c.restore();
    skinFill(c, 28.0 + dy, 38.0 + dy);
    // Pointing finger.
    c.roundedRect(tipX - 3.5, knuckles - 8.0, 7.0, tipY - (knuckles - 8.0), 3.5);
    skinFill(c, knuckles - 8.0, tipY);
    // Knuckle creases of the curled fingers.
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        const double x = 24.3 + i * 4.6;
        cairo_move_to(cr, x, knuckles - 3.0);
        cairo_line_to(cr, x, knuckles - 0.5);
        c.stroke(plum.withAlpha(0.6), 0.9);
    }
    // Shade down the finger's right side, and its middle joint.
    c.roundedRect(tipX + 1.0, knuckles - 1.0, 1.4, tipY - knuckles - 3.0, 0.7);
    c.fill(kSkinShade.darker(0.06));
    cairo_new_path(cr);
    cairo_move_to(cr, tipX - 1.6, tipY - 9.0);
    cairo_curve_to(cr, tipX - 0.6, tipY - 8.3, tipX + 0.6, tipY - 8.3, tipX + 1.6, tipY - 9.0);
    c.stroke(plum.withAlpha(0.5), 0.8);
    // The nail, on the back of the fingertip.
    c.roundedRect(tipX - 2.0, tipY - 5.2, 4.0, 4.2, 1.8);
    c.fill(kNail, true);
    c.stroke(plum.withAlpha(0.7), 0.8);
    c.roundedRect(tipX - 1.2, tipY - 4.6, 1.2, 1.8, 0.6);
    c.fill(white.withAlpha(0.8));
}

}  // namespace assetgen::art::hazards
