/*
 * Draws cancer cells from cairo paths, with most sizes given as shares of the body radius so that
 * one routine serves several scales. paintCancerCell turns a frame number into a loop phase and a
 * breathing radius and fetches the variant's look; drawCancerCell then paints from back to front:
 * body, sheen, spots, eyes with brows, mouth. Fills that pass true keep the path, so the stroke
 * after them follows the same shape.
 */
#include "CellArt.h"

#include <algorithm>
#include <cmath>

#include "HazardShapes.h"

namespace assetgen::art::hazards {

using namespace palette;

namespace {

// Centre and radius of a spot as shares of the body radius, measured from the cell's centre;
// positive y points down.
struct Spot {
    double x;
    double y;
    double r;
};

// Lower right first, where the shade falls; the face keeps the middle clear.
constexpr Spot kSpots[] = {
    {0.5, 0.32, 0.15},   {-0.52, 0.36, 0.11}, {0.18, -0.62, 0.1},
    {0.62, -0.22, 0.08}, {-0.3, 0.66, 0.08},
};

void bodyPath(cairo_t* cr, double cx, double cy, double r, const CellLook& look, double phase) {
    const double p = kTau * phase;
    const double outer = r - 0.75;
    if (look.spikes > 0) {
        // The spikes are cut out of the radius: with r = 10.6 and spikeLen 0.2, outer is 9.85 and
        // the valleys lie near 7.88.
        const double rIn = outer * (1.0 - look.spikeLen);
        spikyPath(cr, cx, cy, rIn, outer, look.spikes, 0.07 * std::sin(p), 0.03 * std::cos(p));
        return;
    }
    // Shrinks the circle so that the two larger waves, at their joint peak, just reach outer: with
    // lumpAmp 0.11, 9.85 / 1.14 = 8.64.
    const double base = outer / (1.0 + look.lumpAmp + 0.03);
    wobblyPath(cr, cx, cy, base,
               {{look.lumps, look.lumpAmp, p + 0.4}, {3, 0.03, -p}, {2, 0.015, 2.0 * p}});
}

void drawMouth(Canvas& c, double cx, double cy, double r, CellLook::Mouth mouth) {
    cairo_t* cr = c.cr();
    const double line = std::max(0.8, r * 0.09);
    switch (mouth) {
        case CellLook::Mouth::Frown:
            cairo_new_path(cr);
            // Angles grow clockwise on screen since y points down, so 1.18 pi to 1.82 pi is the
            // top of the circle, a downturned mouth.
            cairo_arc(cr, cx, cy + r * 0.2, r * 0.26, kPi * 1.18, kPi * 1.82);
            c.stroke(plum, line);
            break;
        case CellLook::Mouth::Teeth: {
            // A wide, jagged sneer.
            const double w = r * 0.5;
            const double top = cy - r * 0.05;
            cairo_new_path(cr);
            cairo_move_to(cr, cx - w, top);
            cairo_line_to(cr, cx + w, top - r * 0.08);
            cairo_curve_to(cr, cx + w * 0.6, top + r * 0.32, cx - w * 0.6, top + r * 0.34, cx - w,
                           top);
            cairo_close_path(cr);
            c.fill(plum, true);
            c.stroke(plum, line * 0.8);
            cairo_new_path(cr);
            const int teeth = 3;
            for (int i = 0; i < teeth; ++i) {
                const double x0 = cx - w * 0.75 + (1.5 * w) * i / teeth;
                const double x1 = x0 + 1.5 * w / teeth;
                // The lip climbs 0.08 r from left to right; the first tooth starts an eighth of
                // the way along, so it is raised by 0.01 r.
                const double y0 = top - r * 0.08 * (x0 - (cx - w)) / (2 * w) + r * 0.02;
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, (x0 + x1) / 2, y0 + r * 0.14);
                cairo_line_to(cr, x1, y0 - r * 0.01);
                cairo_close_path(cr);
            }
            c.fill(white);
            break;
        }
        case CellLook::Mouth::Grimace: {
            const double w = r * 0.36;
            const double h = std::max(1.6, r * 0.2);
            c.roundedRect(cx - w, cy - h / 2, 2 * w, h, h * 0.3);
            c.fill(white, true);
            c.stroke(plum, line);
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy - h / 2);
            cairo_line_to(cr, cx, cy + h / 2);
            c.stroke(plum, line * 0.7);
            break;
        }
    }
}

}  // namespace

void drawCancerCell(Canvas& c, double cx, double cy, double r, const CellLook& look, double phase) {
    cairo_t* cr = c.cr();
    const Color body = look.body;

    bodyPath(cr, cx, cy, r, look, phase);
    c.fillRadial(cx - r * 0.38, cy - r * 0.42, r * 0.05, cx + r * 0.05, cy + r * 0.05, r * 1.05,
                 {{0.0, body.lighter(0.28)}, {0.55, body}, {1.0, body.darker(0.42)}}, true);
    c.outline();

    // A matte sheen, not a gloss: bad things are never shiny.
    c.save();
    cairo_translate(cr, cx - r * 0.36, cy - r * 0.46);
    cairo_rotate(cr, -0.6);
    // The path outlives the restore, so the turn shapes the ellipse but not the fill that follows.
    c.ellipse(0, 0, r * 0.3, r * 0.14);
    c.restore();
    c.fill(white.withAlpha(0.28));

    // Caps at the table's length, so a larger count cannot read past its end.
    const int spots = std::min<int>(look.spots, std::size(kSpots));
    for (int i = 0; i < spots; ++i) {
        const Spot& s = kSpots[i];
        const double sr = std::max(0.7, s.r * r);
        c.circle(cx + s.x * r, cy + s.y * r, sr);
        c.fill(body.darker(0.38), true);
        c.stroke(body.darker(0.55).withAlpha(0.5), 0.5);
    }

    // Angry eyes looking left, towards the oncoming hero.
    const double ex = r * 0.33;
    const double ey = cy - r * 0.1;
    const double er = std::max(1.4, r * 0.22);
    for (int side : {-1, 1}) {
        const double x = cx + side * ex;
        c.circle(x, ey, er);
        c.fill(white, true);
        c.stroke(plum, std::max(0.7, r * 0.07));
        c.circle(x - er * 0.3, ey + er * 0.2, er * 0.55);
        c.fill(plum);
        cairo_new_path(cr);
        cairo_move_to(cr, x + side * er * 1.15, ey - er * 1.45);
        // The outer end stays put while browTilt lowers the inner one: 0.7 er above the eye's
        // centre at 1.0, 0.475 er at 1.3. Multiplying by side mirrors the brow.
        cairo_line_to(cr, x - side * er * 0.95, ey - er * (1.45 - 0.75 * look.browTilt));
        c.stroke(plum, std::max(1.0, r * 0.14));
    }
    drawMouth(c, cx, cy + r * 0.42, r, look.mouth);
}

void paintCancerCell(Canvas& c, int variant, int frame, int frameCount) {
    const CellLook look = runCellLook(variant);
    // The cast avoids whole-number division: frame 3 of 12 gives 0.25 and so a radius of 11.1. A
    // frameCount of zero or less holds the resting pose.
    const double phase = frameCount > 0 ? double(frame) / frameCount : 0.0;
    // Breathes by a point either way; the body stays inside the 2-point margin.
    const double r = 10.6 + 0.5 * std::sin(kTau * phase);
    drawCancerCell(c, c.width() / 2.0, c.height() / 2.0, r, look, phase);
}

}  // namespace assetgen::art::hazards
