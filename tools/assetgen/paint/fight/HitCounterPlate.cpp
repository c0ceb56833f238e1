#include "HitCounterPlate.h"

namespace assetgen::art {

namespace {

/// A clenched fist seen from the front, knuckles up, centred on (cx, cy), about 22 wide.
void fist(Canvas& c, double cx, double cy) {
    using namespace palette;
    const Color skin = sand;
    const Color skinDark = sand.mix(rock, 0.35);
    // Wrist cuff.
    c.roundedRect(cx - 9, cy + 8, 16, 7, 2.5);
    c.fillLinear(0, cy + 8, 0, cy + 15, {{0.0, white}, {1.0, pinkLight}}, true);
    c.outline();
    // Back of the hand.
    c.roundedRect(cx - 11, cy - 6, 21, 17, 6);
    c.fillLinear(cx - 11, cy - 6, cx + 10, cy + 11, {{0.0, skin.lighter(0.3)}, {1.0, skinDark}},
                 true);
    c.outline();
    // Four curled fingers across the top.
    for (int i = 0; i < 4; ++i) {
        const double x = cx - 11 + i * 5.4;
        c.roundedRect(x, cy - 10, 5.6, 9.5, 2.6);
        c.fillLinear(x, cy - 10, x + 5.6, cy - 0.5, {{0.0, skin.lighter(0.35)}, {1.0, skin}}, true);
        c.outline();
    }
    // Thumb folded across the fingers.
    c.roundedRect(cx - 12, cy - 1.5, 16, 6, 3);
    c.fillLinear(0, cy - 1.5, 0, cy + 4.5, {{0.0, skin.lighter(0.25)}, {1.0, skinDark}}, true);
    c.outline();
    // Knuckle shine.
    for (int i = 0; i < 4; ++i) {
        c.circle(cx - 9.2 + i * 5.4, cy - 7.5, 0.9);
        c.fill(white.withAlpha(0.8));
    }
}

}  // namespace

void paintHitCounterPlate(Canvas& canvas) {
    using namespace palette;
    const double w = canvas.width();
    const double h = canvas.height();
    // Plate: strong pink with a darker lower lip, plum outline and drop shadow.
    canvas.roundedRect(1.5, 2.5, w - 3, h - 3.5, 9);
    canvas.fill(plum.withAlpha(0.35));
    canvas.roundedRect(1, 1, w - 2, h - 3, 9);
    canvas.fillLinear(0, 1, 0, h - 2,
                      {{0.0, pinkMid.lighter(0.2)}, {0.55, pinkStrong}, {1.0, pinkDeep}}, true);
    canvas.outline();
    // Gloss band on the top edge.
    canvas.roundedRect(6, 3.5, 30, 3, 1.5);
    canvas.fill(white.withAlpha(0.45));

    // Count window: deep plum-pink inset with a shadow along its top.
    const double wx = 45.5;
    const double wy = 4.5;
    const double ww = w - wx - 4.5;
    const double wh = h - 11;
    canvas.roundedRect(wx, wy, ww, wh, 6);
    canvas.fillLinear(0, wy, 0, wy + wh,
                      {{0.0, plum}, {0.35, pinkDeep.darker(0.35)}, {1.0, pinkDeep.darker(0.1)}},
                      true);
    canvas.stroke(plum, 1.5);
    canvas.roundedRect(wx + 3, wy + wh - 4, ww - 6, 2, 1);
    canvas.fill(pinkMid.withAlpha(0.35));

    // Fist badge: a cream disc behind the fist.
    canvas.circle(22.5, 18.5, 15);
    canvas.fillRadial(18, 13, 2, 22.5, 18.5, 15, {{0.0, white}, {1.0, pinkLight}}, true);
    canvas.outline();
    fist(canvas, 23, 19);
}

}  // namespace assetgen::art
