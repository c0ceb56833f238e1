#include <numbers>

#include "../Kit.h"
#include "CardPieces.h"
#include "CardScenes.h"

namespace assetgen::art::cards {

using namespace palette;

namespace {

constexpr Color kGlow = Color::hex(0xFFF3C4);

/// The warm backdrop the three upgrade cards share: pale sky with a golden glow.
void upgradeSky(Canvas& c, double w, double h, double glowX, double glowY) {
    pinkSky(c, w, h);
    c.circle(glowX, glowY, w * 0.55);
    c.fillRadial(
        glowX, glowY, 0, glowX, glowY, w * 0.55,
        {{0.0, kGlow.withAlpha(0.95)}, {0.5, kGlow.withAlpha(0.4)}, {1.0, kGlow.withAlpha(0.0)}});
    sunburst(c, glowX, glowY, w * 0.62, 14, white.withAlpha(0.5));
}

}  // namespace

void orbsGainScene(Canvas& c, double w, double h) {
    upgradeSky(c, w, h, w / 2, h / 2);
    const Color cloudBottom = pinkLight.mix(white, 0.35);
    puffCloud(c, 10, h + 4, 40, 20, white, cloudBottom);
    puffCloud(c, w - 8, h + 5, 40, 20, white, cloudBottom);
    kit::orb(c, w / 2 - 26, h / 2 + 8, 11);
    kit::orb(c, w / 2 + 26, h / 2 + 8, 11);
    kit::orb(c, w / 2, h / 2 + 2, 21);
    // Plus marks rising out of the pile: more orbs for every orb caught.
    plusMark(c, w / 2 + 31, 15, 14, pinkStrong);
    plusMark(c, w / 2 - 33, 17, 11, pinkStrong);
    plusMark(c, w / 2 + 46, 33, 8, pinkMid);
    sparkle(c, w / 2 - 16, 9, 2.8, white);
    sparkle(c, w / 2 + 18, h / 2 - 22, 2.2, white);
}

void liftSpeedScene(Canvas& c, double w, double h) {
    upgradeSky(c, w, h, w / 2, h * 0.4);
    const Color cloudBottom = pinkLight.mix(white, 0.35);
    // It has just burst up through the clouds.
    const Color trail = pinkMid.withAlpha(0.5);
    streak(c, w / 2 - 22, h - 4, w / 2 - 22, h - 30, 3.0, trail);
    streak(c, w / 2 + 22, h - 4, w / 2 + 22, h - 28, 3.0, trail);
    streak(c, w / 2 - 34, h - 10, w / 2 - 34, h - 26, 2.2, trail);
    puffCloud(c, 16, h + 5, 46, 22, white, cloudBottom);
    puffCloud(c, w - 14, h + 6, 48, 24, white, cloudBottom);
    wing(c, w / 2 - 7, 38, 28, -1);
    wing(c, w / 2 + 7, 38, 28, 1);
    blockArrow(c, w / 2, 6, 62, 34, pinkStrong);
    sparkle(c, 16, 14, 3.0, white);
    sparkle(c, w - 14, 12, 2.4, white);
}

void dropSpeedScene(Canvas& c, double w, double h) {
    upgradeSky(c, w, h, w * 0.4, h * 0.55);
    cairo_t* cr = c.cr();
    // It drops out of the clouds at the top.
    const Color trail = pinkMid.withAlpha(0.5);
    streak(c, 25, 44, 25, 16, 2.6, trail);
    streak(c, 69, 40, 69, 14, 2.6, trail);
    streak(c, 18, 30, 18, 12, 2.0, trail);
    const double cx = 47;
    // The weight: a steel block with a handle, as heavy as it looks.
    cairo_new_path(cr);
    cairo_arc(cr, cx, 30, 8.5, std::numbers::pi, 2 * std::numbers::pi);
    c.stroke(plum, 7.0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, 30, 8.5, std::numbers::pi, 2 * std::numbers::pi);
    c.stroke(steel.darker(0.2), 4.0);
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 14, 28);
        cairo_line_to(cr, cx + 14, 28);
        cairo_curve_to(cr, cx + 17, 28, cx + 18, 29, cx + 19, 32);
        cairo_line_to(cr, cx + 24, 58);
        cairo_curve_to(cr, cx + 24.5, 61, cx + 23, 63, cx + 20, 63);
        cairo_line_to(cr, cx - 20, 63);
        cairo_curve_to(cr, cx - 23, 63, cx - 24.5, 61, cx - 24, 58);
        cairo_line_to(cr, cx - 19, 32);
        cairo_curve_to(cr, cx - 18, 29, cx - 17, 28, cx - 14, 28);
        cairo_close_path(cr);
    };
    body();
    c.fillLinear(cx - 24, 0, cx + 24, 0,
                 {{0.0, steel.lighter(0.4)}, {0.45, steel}, {1.0, steel.darker(0.35)}}, true);
    c.outline();
    // A highlight on the upper left face and a pink band.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 15.5, 32);
    cairo_line_to(cr, cx - 19, 52);
    c.stroke(white.withAlpha(0.7), 2.0);
    c.roundedRect(cx - 16, 42, 32, 9, 2);
    c.fillLinear(0, 42, 0, 51, {{0.0, pinkMid}, {1.0, pinkDeep}}, true);
    c.stroke(plum, 1.0);
    c.roundedRect(cx - 14, 43.2, 18, 2, 1);
    c.fill(white.withAlpha(0.5));
    // The down arrow beside it.
    blockArrow(c, 96, 64, 10, 28, pinkStrong);
    sparkle(c, 110, 24, 2.4, white);
    sparkle(c, 20, 50, 2.2, white);
}

}  // namespace assetgen::art::cards
