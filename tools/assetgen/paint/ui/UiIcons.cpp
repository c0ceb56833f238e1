// The picture icons of UiParts.h: stars, notes, arrows, the controller, the mallet, the
// shirt and the landscape. The simple white button glyphs are in UiParts.cpp.
#include <cmath>
#include <numbers>

#include "UiParts.h"

namespace assetgen::art::ui {

using namespace palette;

namespace {

constexpr double kPi = std::numbers::pi;

/// A tilted ellipse as a new sub-path.
void tiltedEllipse(Canvas& c, double cx, double cy, double rx, double ry, double angle) {
    cairo_t* cr = c.cr();
    // Without a new sub-path, cairo_arc would draw a line from the last point of the path to the
    // start of the ellipse.
    cairo_new_sub_path(cr);
    // The unit circle is stretched and turned by the matrix while the path is built. The matrix is
    // restored before any stroke, so an outline keeps an even width instead of being stretched
    // with the ellipse.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

}  // namespace

// Ten points, 36 degrees apart, alternate between the outer radius r and half of it. The first is
// at -90 degrees, straight up because y grows downwards: i = 0 gives (cx, cy - r), i = 1 lies at
// -54 degrees and gives about (cx + 0.29r, cy - 0.40r).
void starIcon(Canvas& c, double cx, double cy, double r, Color fill) {
    std::vector<Pt> points;
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 == 0 ? r : r * 0.5;
        points.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    for (bool pass : {true, false}) {
        roundedPolygon(c, points, r * 0.12);
        if (pass) {
            inkFill(c, true, fill);
        } else {
            // The gradient starts from a small circle up and left of the centre, which puts the
            // highlight there and the darkest tone at the far rim.
            c.fillRadial(cx - r * 0.3, cy - r * 0.35, r * 0.05, cx, cy, r,
                         {{0.0, fill.lighter(0.55)}, {0.55, fill}, {1.0, fill.darker(0.2)}});
        }
    }
}

// The right note sits 0.1h higher than the left one, and the beam rises by the same amount, so
// both stems are equally long. With h = 20 and cy = 0 the heads are at 6.6 and 4.6 and the beam's
// upper edge at -7.2 and -9.2: 13.8 each.
void notesIcon(Canvas& c, double cx, double cy, double w, double h, Color fill) {
    cairo_t* cr = c.cr();
    const double rx = w * 0.2;
    const double ry = w * 0.145;
    const Pt left{cx - w * 0.27, cy + h * 0.33};
    const Pt right{cx + w * 0.27, cy + h * 0.23};
    const double stemL = left.x + rx * 0.82;
    const double stemR = right.x + rx * 0.82;
    const double topL = cy - h * 0.36;
    const double topR = cy - h * 0.46;
    const double stem = w * 0.1;
    const double beam = h * 0.2;
    for (bool pass : {true, false}) {
        cairo_new_path(cr);
        // Each stem starts within its head and ends halfway down the beam. Both are painted after
        // the stems, so they hide the stem ends.
        cairo_move_to(cr, stemL, left.y - ry * 0.3);
        cairo_line_to(cr, stemL, topL + beam / 2);
        cairo_move_to(cr, stemR, right.y - ry * 0.3);
        cairo_line_to(cr, stemR, topR + beam / 2);
        inkStroke(c, pass, fill, stem);
        // The beam reaches half a stem width past the stem centre lines, which makes its ends
        // flush with the outer stem edges.
        roundedPolygon(c,
                       {{stemL - stem / 2, topL},
                        {stemR + stem / 2, topR},
                        {stemR + stem / 2, topR + beam},
                        {stemL - stem / 2, topL + beam}},
                       stem * 0.3);
        inkFill(c, pass, fill);
        tiltedEllipse(c, left.x, left.y, rx, ry, -0.4);
        tiltedEllipse(c, right.x, right.y, rx, ry, -0.4);
        inkFill(c, pass, fill);
    }
    // Gloss on the note heads.
    tiltedEllipse(c, left.x - rx * 0.3, left.y - ry * 0.35, rx * 0.35, ry * 0.25, -0.4);
    tiltedEllipse(c, right.x - rx * 0.3, right.y - ry * 0.35, rx * 0.35, ry * 0.25, -0.4);
    // The gloss comes after both passes; inside the loop the fill of the heads would cover it.
    c.fill(white.withAlpha(0.75));
}

void upArrowIcon(Canvas& c, double cx, double cy, double w, double h, Color fill) {
    // The head takes the height from the tip to just above the centre. The shaft below it is 0.42w
    // wide, as the value named shaft is half its width.
    const double shoulder = cy - h * 0.02;
    const double shaft = w * 0.21;
    for (bool pass : {true, false}) {
        roundedPolygon(c,
                       {{cx, cy - h / 2},
                        {cx + w / 2, shoulder},
                        {cx + shaft, shoulder},
                        {cx + shaft, cy + h / 2},
                        {cx - shaft, cy + h / 2},
                        {cx - shaft, shoulder},
                        {cx - w / 2, shoulder}},
                       w * 0.07);
        if (pass) {
            inkFill(c, true, fill);
        } else {
            c.fillLinear(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2,
                         {{0.0, fill.lighter(0.45)}, {0.5, fill}, {1.0, fill.darker(0.2)}});
        }
    }
}

// The body is one path made of a rounded bar and two circles for the grips, so a single gradient
// runs across all three. Its ends match the silhouette: the bar starts at cy - 0.24w and the
// circles end at cy + (0.12 + 0.18)w = cy + 0.3w.
void gamepadIcon(Canvas& c, double cx, double cy, double w, Color body) {
    const double top = cy - w * 0.24;
    const double bottom = cy + w * 0.3;
    for (bool pass : {true, false}) {
        c.roundedRect(cx - w * 0.46, top, w * 0.92, w * 0.4, w * 0.18);
        c.circle(cx - w * 0.29, cy + w * 0.12, w * 0.18);
        c.circle(cx + w * 0.29, cy + w * 0.12, w * 0.18);
        if (pass) {
            inkFill(c, true, body);
        } else {
            c.fillLinear(0, top, 0, bottom,
                         {{0.0, body.lighter(0.35)}, {0.6, body}, {1.0, body.darker(0.2)}});
        }
    }
    // D-pad on the left, two buttons on the right.
    const double dx = cx - w * 0.25;
    const double dy = cy - w * 0.04;
    const double arm = w * 0.12;
    const double t = w * 0.075;
    // The cross is two bars of the same white, without an outline of their own.
    c.roundedRect(dx - arm, dy - t / 2, arm * 2, t, t * 0.3);
    c.fill(white);
    c.roundedRect(dx - t / 2, dy - arm, t, arm * 2, t * 0.3);
    c.fill(white);
    c.circle(cx + w * 0.19, dy + w * 0.05, w * 0.065);
    // The true keeps the path, so that the stroke on the next line can outline the same circle.
    c.fill(orbLight, true);
    c.stroke(plum, 0.75);
    c.circle(cx + w * 0.3, dy - w * 0.06, w * 0.065);
    c.fill(flameHot, true);
    c.stroke(plum, 0.75);
}

// The mallet is built upright around the origin, from -0.48w to 0.48w, and the matrix turns it by
// 0.8 radians about (cx, cy). The gradients are given in the same turned coordinates, so they
// follow the handle and the head. The restore at the end keeps later drawing unturned.
void hammerIcon(Canvas& c, double cx, double cy, double w) {
    cairo_t* cr = c.cr();
    const Color wood = rock.lighter(0.15);
    c.save();
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.8);
    for (bool pass : {true, false}) {
        c.roundedRect(-w * 0.07, -w * 0.18, w * 0.14, w * 0.66, w * 0.06);
        if (pass) {
            inkFill(c, true, wood);
        } else {
            c.fillLinear(-w * 0.07, 0, w * 0.07, 0,
                         {{0.0, wood.lighter(0.3)}, {1.0, wood.darker(0.15)}});
        }
        // The head comes after the handle and overlaps its top by 0.04w (-0.18w to -0.14w), so no
        // gap shows at the joint.
        c.roundedRect(-w * 0.4, -w * 0.48, w * 0.8, w * 0.34, w * 0.08);
        if (pass) {
            inkFill(c, true, steel);
        } else {
            c.fillLinear(0, -w * 0.48, 0, -w * 0.14,
                         {{0.0, steel.lighter(0.55)}, {0.5, steel}, {1.0, steel.darker(0.25)}});
        }
    }
    // Bands at the striking faces.
    c.rect(-w * 0.33, -w * 0.48 + 0.75, w * 0.05, w * 0.34 - 1.5, steel.darker(0.3));
    // The bands mirror each other and stop 0.75 pt short of the head's long edges.
    c.rect(w * 0.28, -w * 0.48 + 0.75, w * 0.05, w * 0.34 - 1.5, steel.darker(0.3));
    c.restore();
}

void shirtIcon(Canvas& c, double cx, double cy, double w) {
    cairo_t* cr = c.cr();
    auto p = [&](double x, double y) { return Pt{cx + x * w, cy + y * w}; };
    // The outline runs from the left of the collar down the left sleeve and side, along the
    // bottom, up the right side and back. The last point, (0, -0.3), is the dip of the neck. Left
    // and right values mirror each other; change them in pairs.
    const std::vector<Pt> outlinePoints = {
        p(-0.13, -0.42), p(-0.34, -0.36), p(-0.52, -0.12), p(-0.37, 0.0), p(-0.28, -0.08),
        p(-0.28, 0.42),  p(0.28, 0.42),   p(0.28, -0.08),  p(0.37, 0.0),  p(0.52, -0.12),
        p(0.34, -0.36),  p(0.13, -0.42),  p(0.0, -0.3)};
    for (bool pass : {true, false}) {
        roundedPolygon(c, outlinePoints, w * 0.06);
        if (pass) {
            inkFill(c, true, white);
        } else {
            const Color cloth = orbLight.lighter(0.45);
            c.fillLinear(cx - w * 0.4, cy - w * 0.4, cx + w * 0.4, cy + w * 0.45,
                         {{0.0, cloth.lighter(0.5)}, {0.55, cloth}, {1.0, cloth.darker(0.12)}});
        }
    }
    // Sleeve hems.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.47, cy - w * 0.16);
    cairo_line_to(cr, cx - w * 0.34, cy - w * 0.05);
    cairo_move_to(cr, cx + w * 0.47, cy - w * 0.16);
    cairo_line_to(cr, cx + w * 0.34, cy - w * 0.05);
    c.stroke(orbLight.darker(0.1), w * 0.04);
    // The awareness ribbon on the chest.
    const double s = w * 0.95;
    const double rx = cx + w * 0.0;
    const double ry = cy + w * 0.04;
    // These passes stroke directly instead of using inkStroke: the extra 2.0 gives a 1 pt rim on
    // each side, thinner than the 1.5 pt of the other parts.
    for (bool pass : {true, false}) {
        cairo_new_path(cr);
        // The ribbon is one open line: from the lower left tail across the middle, round the loop
        // and down to the lower right tail. The tails cross at about 0.09s below ry. Since it is a
        // single stroke, no rim shows at the crossing.
        cairo_move_to(cr, rx - s * 0.12, ry + s * 0.26);
        cairo_line_to(cr, rx + s * 0.02, ry + s * 0.06);
        cairo_curve_to(cr, rx + s * 0.13, ry - s * 0.08, rx + s * 0.07, ry - s * 0.2, rx,
                       ry - s * 0.2);
        cairo_curve_to(cr, rx - s * 0.07, ry - s * 0.2, rx - s * 0.13, ry - s * 0.08, rx - s * 0.02,
                       ry + s * 0.06);
        cairo_line_to(cr, rx + s * 0.12, ry + s * 0.26);
        if (pass) {
            c.stroke(plum, s * 0.085 + 2.0);
        } else {
            c.stroke(pinkStrong, s * 0.085);
        }
    }
}

void landscapeIcon(Canvas& c, double cx, double cy, double w, double h) {
    cairo_t* cr = c.cr();
    const double x = cx - w / 2;
    const double y = cy - h / 2;
    const double radius = w * 0.12;
    // A plum plate at full size lies under the picture, which is clipped 1 pt further in.
    c.roundedRect(x, y, w, h, radius);
    c.fill(plum);
    // The clip holds until the matching restore. The sky can therefore be a plain rectangle, and
    // the hills can run 2 pt past the frame so that their side and bottom outlines are cut away.
    c.save();
    c.roundedRect(x + 1, y + 1, w - 2, h - 2, radius - 1);
    cairo_clip(cr);
    c.roundedRect(x, y, w, h, 0);
    c.fillLinear(0, y, 0, y + h, {{0.0, skyBlueHint}, {0.55, skyHorizon}, {1.0, skyTop}});
    // Sun.
    c.circle(x + w * 0.73, y + h * 0.3, h * 0.16);
    c.fillRadial(x + w * 0.7, y + h * 0.26, 0.5, x + w * 0.73, y + h * 0.3, h * 0.16,
                 {{0.0, tone::goldLight}, {1.0, tone::gold}}, true);
    c.stroke(plum, 1.0);
    // Back and front hills.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 2, y + h * 0.78);
    cairo_curve_to(cr, x + w * 0.2, y + h * 0.42, x + w * 0.45, y + h * 0.45, x + w * 0.62,
                   y + h * 0.72);
    cairo_line_to(cr, x + w * 0.62, y + h + 2);
    cairo_line_to(cr, x - 2, y + h + 2);
    cairo_close_path(cr);
    c.fill(palm.lighter(0.35), true);
    c.stroke(plum, 1.0);
    // The front hill is painted after the back one and covers its right foot.
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.2, y + h + 2);
    cairo_curve_to(cr, x + w * 0.45, y + h * 0.5, x + w * 0.8, y + h * 0.52, x + w + 2,
                   y + h * 0.68);
    cairo_line_to(cr, x + w + 2, y + h + 2);
    cairo_close_path(cr);
    c.fillLinear(0, y + h * 0.55, 0, y + h, {{0.0, palm.lighter(0.1)}, {1.0, palm.darker(0.15)}},
                 true);
    c.stroke(plum, 1.0);
    // A cloud.
    c.circle(x + w * 0.24, y + h * 0.3, h * 0.1);
    c.circle(x + w * 0.34, y + h * 0.25, h * 0.13);
    c.circle(x + w * 0.44, y + h * 0.31, h * 0.09);
    // The three overlapping circles are filled together in one colour and read as one cloud.
    c.fill(white);
    c.restore();
    // A 1.5 pt line centred 0.75 pt inside the edge covers exactly the outer 1.5 pt, including the
    // plum rim. It is drawn after the restore, as the clip would cut off its outer part.
    c.roundedRect(x + 0.75, y + 0.75, w - 1.5, h - 1.5, radius - 0.75);
    c.stroke(white, 1.5);
    c.roundedRect(x, y, w, h, radius);
    c.outline();
}

}  // namespace assetgen::art::ui
