/*
 * Builds the shared shapes as cairo paths and inks them, and measures button words so that they
 * fit. roundedPolygon only adds to the current path; inkFill and inkStroke then paint that path,
 * so the icons build it again in each pass. The outline pass has to come first, since the fill
 * pass paints over the plum and leaves just the rim. Within a pass, later parts cover earlier
 * ones, so the order of the parts matters too.
 */
#include "UiParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::art::ui {

using namespace palette;

namespace {

/// Width the outline pass adds on each side of a part.
constexpr double kInk = 1.5;

}  // namespace

void roundedPolygon(Canvas& c, const std::vector<Pt>& points, double radius) {
    cairo_t* cr = c.cr();
    const std::size_t n = points.size();
    // Fewer than three points add nothing, and the current path stays as it was.
    if (n < 3) {
        return;
    }
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: for i =
        // 0 and n = 3 it gives 2, the last point.
        const Pt& prev = points[(i + n - 1) % n];
        const Pt& corner = points[i];
        const Pt& next = points[(i + 1) % n];
        const double inLen = std::hypot(prev.x - corner.x, prev.y - corner.y);
        const double outLen = std::hypot(next.x - corner.x, next.y - corner.y);
        // The cut is a share of the edge, capped at one half so that the cuts from both ends of an
        // edge cannot overlap. With radius 5, an edge of 20 gives 0.25, a cut of 5; an edge of 8
        // gives 0.5, a cut of 4. Coinciding points give 0 and avoid a division by zero.
        const double tIn = inLen > 0 ? std::min(0.5, radius / inLen) : 0.0;
        const double tOut = outLen > 0 ? std::min(0.5, radius / outLen) : 0.0;
        const Pt a{corner.x + (prev.x - corner.x) * tIn, corner.y + (prev.y - corner.y) * tIn};
        const Pt b{corner.x + (next.x - corner.x) * tOut, corner.y + (next.y - corner.y) * tOut};
        // The first corner opens the sub-path; at the others the line draws the straight edge from
        // the previous curve. cairo_close_path adds the last edge.
        i == 0 ? cairo_move_to(cr, a.x, a.y) : cairo_line_to(cr, a.x, a.y);
        // A quadratic curve through the corner, written as a cubic.
        cairo_curve_to(cr, a.x + (corner.x - a.x) * 2.0 / 3.0, a.y + (corner.y - a.y) * 2.0 / 3.0,
                       b.x + (corner.x - b.x) * 2.0 / 3.0, b.y + (corner.y - b.y) * 2.0 / 3.0, b.x,
                       b.y);
    }
    cairo_close_path(cr);
}

void inkFill(Canvas& c, bool outlinePass, Color color) {
    if (outlinePass) {
        // A stroke is centred on the path, so twice kInk is needed to get 1.5 pt outside it. The
        // true keeps the path for the fill that follows.
        c.stroke(plum, 2 * kInk, true);
        c.fill(plum);
    } else {
        c.fill(color);
    }
}

void inkStroke(Canvas& c, bool outlinePass, Color color, double width) {
    c.stroke(outlinePass ? plum : color, outlinePass ? width + 2 * kInk : width);
}

double buttonWordsOutline(double size) {
    // The 1.5 floor holds for sizes up to 9.375; size 20 gives 3.2.
    return std::max(1.5, size * 0.16);
}

double fitSize(Canvas& c, const std::string& words, double maxWidth, double maxSize) {
    TextStyle style;
    style.face = TextFace::Bold;
    // Tries sizes downwards in steps of 0.25, measuring again each time, and returns the first
    // that fits. From a maxSize of 20 it tries 20, 19.75 and so on to 4.25. If none fits, or
    // maxSize is 4 or less, the result is 4.0, so words may still be wider than maxWidth.
    for (double size = maxSize; size > 4.0; size -= 0.25) {
        style.size = size;
        if (c.textWidth(words, style) + buttonWordsOutline(size) <= maxWidth) {
            return size;
        }
    }
    return 4.0;
}

double iconAndWords(Canvas& c, const kit::Rect& face, const std::string& words, double size,
                    double iconWidth, double gap) {
    TextStyle style;
    style.face = TextFace::Bold;
    style.size = size;
    const double wordsWidth = c.textWidth(words, style);
    // With a face centred at 50, an icon of 16, a gap of 4 and words 40 wide, the group is 60 wide
    // and starts at 20. The words begin at 40 and the returned icon centre is 28. The caller
    // paints the icon itself.
    const double left = face.cx() - (iconWidth + gap + wordsWidth) / 2.0;
    const kit::Rect wordsBox{left + iconWidth + gap, face.y, wordsWidth, face.h};
    kit::buttonWords(c, wordsBox, words, size);
    return left + iconWidth / 2.0;
}

// The triangle reaches 0.38w to the left and 0.62w to the right, which puts its centre of mass,
// not the middle of its box, close to cx.
void playIcon(Canvas& c, double cx, double cy, double h, Color fill) {
    const double w = h * 0.9;
    for (bool pass : {true, false}) {
        roundedPolygon(
            c, {{cx - w * 0.38, cy - h / 2}, {cx + w * 0.62, cy}, {cx - w * 0.38, cy + h / 2}},
            h * 0.16);
        inkFill(c, pass, fill);
    }
}

// Chimney, walls and roof are painted in that order, so the roof hides the foot of the chimney and
// the top of the walls. The door follows after both passes with a thinner outline of its own.
void houseIcon(Canvas& c, double cx, double cy, double h) {
    const double roofY = cy - h * 0.04;
    for (bool pass : {true, false}) {
        c.roundedRect(cx + h * 0.2, cy - h * 0.44, h * 0.13, h * 0.3, h * 0.03);
        inkFill(c, pass, white);
        c.roundedRect(cx - h * 0.34, cy - h * 0.16, h * 0.68, h * 0.66, h * 0.06);
        inkFill(c, pass, white);
        roundedPolygon(c, {{cx - h * 0.56, roofY}, {cx, cy - h * 0.5}, {cx + h * 0.56, roofY}},
                       h * 0.08);
        inkFill(c, pass, white);
    }
    c.roundedRect(cx - h * 0.12, cy + h * 0.14, h * 0.24, h * 0.36, h * 0.08);
    c.fill(pinkDeep, true);
    c.stroke(plum, 1.0);
}

void replayIcon(Canvas& c, double cx, double cy, double r) {
    constexpr double kPi = std::numbers::pi;
    cairo_t* cr = c.cr();
    const double thickness = r * 0.42;
    // The arc starts at about -58 degrees and sweeps 261 degrees clockwise on screen, ending at
    // about 202 degrees and leaving a gap of 99 for the arrow head.
    const double a0 = -kPi / 2 + 0.55;
    const double a1 = a0 + 1.45 * kPi;
    const double hs = r * 0.62;  // arrow-head size
    const double px = cx + r * std::cos(a1);
    const double py = cy + r * std::sin(a1);
    // (tx, ty) is the direction of travel at the end of the arc and (nx, ny) points outwards from
    // the centre. The head's tip lies ahead along the first, its base corners to either side along
    // the second, slightly back so that the head overlaps the arc.
    const double tx = -std::sin(a1);
    const double ty = std::cos(a1);
    const double nx = std::cos(a1);
    const double ny = std::sin(a1);
    for (bool pass : {true, false}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a1);
        inkStroke(c, pass, white, thickness);
        roundedPolygon(c,
                       {{px + tx * hs * 1.05, py + ty * hs * 1.05},
                        {px - tx * hs * 0.15 + nx * hs, py - ty * hs * 0.15 + ny * hs},
                        {px - tx * hs * 0.15 - nx * hs, py - ty * hs * 0.15 - ny * hs}},
                       hs * 0.15);
        inkFill(c, pass, white);
    }
}

void padlockIcon(Canvas& c, double cx, double cy, double h, Color body) {
    constexpr double kPi = std::numbers::pi;
    cairo_t* cr = c.cr();
    const double bodyTop = cy - h * 0.06;
    const double shackleR = h * 0.24;
    const Color metal = Color::hex(0xE3E8EC);
    for (bool pass : {true, false}) {
        cairo_new_path(cr);
        // The shackle legs reach 1 pt into the body, which is painted next and covers their ends.
        cairo_move_to(cr, cx - shackleR, bodyTop + 1);
        cairo_line_to(cr, cx - shackleR, bodyTop - h * 0.2);
        // As y grows downwards, the angles from pi to 2 pi go over the top.
        cairo_arc(cr, cx, bodyTop - h * 0.2, shackleR, kPi, 2 * kPi);
        cairo_line_to(cr, cx + shackleR, bodyTop + 1);
        inkStroke(c, pass, metal, h * 0.13);
        c.roundedRect(cx - h * 0.4, bodyTop, h * 0.8, h * 0.56, h * 0.12);
        if (pass) {
            inkFill(c, true, body);
        } else {
            c.fillLinear(0, bodyTop, 0, bodyTop + h * 0.56,
                         {{0.0, body.lighter(0.3)}, {0.6, body}, {1.0, body.darker(0.15)}});
        }
    }
    // Keyhole.
    c.circle(cx, bodyTop + h * 0.22, h * 0.075);
    c.fill(plum);
    c.roundedRect(cx - h * 0.035, bodyTop + h * 0.22, h * 0.07, h * 0.18, h * 0.03);
    c.fill(plum);
}

// One open line with a bend. The points span 0.84w, and the stroke thickness adds to that.
void tickIcon(Canvas& c, double cx, double cy, double w, double thickness, Color fill) {
    cairo_t* cr = c.cr();
    for (bool pass : {true, false}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w * 0.42, cy + w * 0.0);
        cairo_line_to(cr, cx - w * 0.12, cy + w * 0.3);
        cairo_line_to(cr, cx + w * 0.42, cy - w * 0.3);
        inkStroke(c, pass, fill, thickness);
    }
}

void crossIcon(Canvas& c, double cx, double cy, double w, double thickness) {
    cairo_t* cr = c.cr();
    const double d = w / 2.0;
    for (bool pass : {true, false}) {
        // Both diagonals are in one path, so no outline cuts through the crossing.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - d, cy - d);
        cairo_line_to(cr, cx + d, cy + d);
        cairo_move_to(cr, cx + d, cy - d);
        cairo_line_to(cr, cx - d, cy + d);
        inkStroke(c, pass, white, thickness);
    }
}

void backArrowIcon(Canvas& c, double cx, double cy, double w) {
    const double neck = cx - w * 0.04;
    const double shaft = w * 0.15;
    for (bool pass : {true, false}) {
        roundedPolygon(c,
                       {{cx - w * 0.5, cy},
                        {neck, cy - w * 0.42},
                        {neck, cy - shaft},
                        {cx + w * 0.5, cy - shaft},
                        {cx + w * 0.5, cy + shaft},
                        {neck, cy + shaft},
                        {neck, cy + w * 0.42}},
                       w * 0.07);
        inkFill(c, pass, white);
    }
}

void pauseBarsIcon(Canvas& c, double cx, double cy, double h) {
    // With h = 20 the bars are 6.4 wide and the gap 4.8. The outlines take 1.5 pt from each side
    // of the gap, so it closes when h is 12.5 or less.
    const double barW = h * 0.32;
    const double gap = h * 0.24;
    for (bool pass : {true, false}) {
        c.roundedRect(cx - gap / 2 - barW, cy - h / 2, barW, h, barW * 0.35);
        inkFill(c, pass, white);
        c.roundedRect(cx + gap / 2, cy - h / 2, barW, h, barW * 0.35);
        inkFill(c, pass, white);
    }
}

void minusIcon(Canvas& c, double cx, double cy, double w, double thickness) {
    for (bool pass : {true, false}) {
        c.roundedRect(cx - w / 2, cy - thickness / 2, w, thickness, thickness * 0.3);
        inkFill(c, pass, white);
    }
}

void plusIcon(Canvas& c, double cx, double cy, double w, double thickness, Color fill) {
    // Both bars get their plum before either gets its fill; finishing one bar at a time would
    // leave the second bar's outline across the first.
    for (bool pass : {true, false}) {
        c.roundedRect(cx - w / 2, cy - thickness / 2, w, thickness, thickness * 0.3);
        inkFill(c, pass, fill);
        c.roundedRect(cx - thickness / 2, cy - w / 2, thickness, w, thickness * 0.3);
        inkFill(c, pass, fill);
    }
}

void sparkle(Canvas& c, double cx, double cy, double r, Color color) {
    cairo_t* cr = c.cr();
    const double k = r * 0.14;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points of each curve sit at the same place near the centre, which pulls the
    // sides inwards. With r = 10, k is 1.4 and the middle of a side lies only 2.3 from the centre
    // on each axis.
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
    c.fill(color);
}

}  // namespace assetgen::art::ui
