/*
 * Builds cloud-like bodies and small light effects as cairo paths and fills them. Lobes and boxes
 * are merged into one path, which is outlined, filled with shade and then used as the clip for a
 * shifted lit copy. Strips that tile draw every piece at each of the wrap offsets, and two helpers
 * add the extra lobes and boxes that close gaps before the cloud is painted.
 */
#include "RunShapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art::run {

// With a period of 239, a lobe at x = −3 also appears at 236, so the part cut off at the left edge
// shows up at the right one.
std::vector<double> wrapOffsets(double period) {
    if (period <= 0) {
        return {0.0};
    }
    return {-period, 0.0, period};
}

// The current path is not cleared first, so a caller that wants only this shape must start a new
// path itself.
void addCloudPath(Canvas& c, const std::vector<Puff>& puffs, const std::vector<Slab>& slabs,
                  double period, double grow) {
    for (double dx : wrapOffsets(period)) {
        for (const Puff& p : puffs) {
            c.circle(p.x + dx, p.y, p.r + grow);
        }
        for (const Slab& s : slabs) {
            cairo_rectangle(c.cr(), s.x + dx - grow, s.y - grow, s.w + 2 * grow, s.h + 2 * grow);
        }
    }
}

void paintCloud(Canvas& c, const std::vector<Puff>& puffs, const std::vector<Slab>& slabs,
                const CloudStyle& st) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    addCloudPath(c, puffs, slabs, st.period);
    // Stroking twice the width under the fill leaves one outline around the union only.
    if (st.outline.a > 0 && st.outlineWidth > 0) {
        c.stroke(st.outline, 2 * st.outlineWidth, true);
    }
    // The path is kept after this fill because the clip below is made from it.
    c.fill(st.shade, true);
    c.save();
    cairo_clip(cr);
    cairo_new_path(cr);
    for (double dx : wrapOffsets(st.period)) {
        for (const Puff& p : puffs) {
            // The lit lobe is moved and shrunk, and what it leaves uncovered stays in shade. A
            // lobe of radius 8 moved by (−2, −2.6) and shrunk by 1 leaves a crescent about 4.3
            // points thick at its lower right. The floor of 0.5 keeps tiny lobes from getting a
            // zero or negative radius.
            c.circle(p.x + dx + st.lightDx, p.y + st.lightDy, std::max(0.5, p.r - st.lightShrink));
        }
        for (const Slab& s : slabs) {
            cairo_rectangle(cr, s.x + dx + st.lightDx, s.y + st.lightDy, s.w, s.h);
        }
    }
    // One gradient in picture coordinates serves all lobes, so their colour depends on height and
    // not on which lobe they belong to.
    c.fillLinear(0, st.gradTop, 0, st.gradBottom, {{0.0, st.lightTop}, {1.0, st.lightBottom}});
    if (st.gloss.a > 0) {
        for (const Puff& p : puffs) {
            if (!p.gloss) {
                continue;
            }
            for (double dx : wrapOffsets(st.period)) {
                c.save();
                cairo_translate(cr, p.x + dx - p.r * 0.38, p.y - p.r * 0.45);
                cairo_rotate(cr, -0.5);
                c.ellipse(0, 0, p.r * 0.34, p.r * 0.17);
                // Ends the rotation before the fill; the ellipse already in the path keeps its
                // tilt.
                c.restore();
                c.fill(st.gloss);
            }
        }
    }
    c.restore();
}

std::vector<Puff> withValleyLobes(const std::vector<Puff>& puffs, double period, double dy,
                                  double rFactor) {
    std::vector<Puff> out;
    const std::size_t n = puffs.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Puff& a = puffs[i];
        Puff b = puffs[(i + 1) % n];
        if (i + 1 == n) {
            // Moves the first lobe to its next copy. With a period of 239, a last lobe at 230 and
            // a first at 5 get their filler at 237; without the shift it would land at 117.5.
            b.x += period;
        }
        out.push_back(a);
        out.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2 + dy, rFactor * (a.r + b.r) / 2, false});
    }
    return out;
}

std::vector<Slab> lobeStems(const std::vector<Puff>& puffs, double toY) {
    std::vector<Slab> stems;
    for (const Puff& p : puffs) {
        // The smaller y becomes the top, so the same code serves both directions: a lobe at y 10
        // with toY −10 gives a box from −10 to 10.
        const double top = std::min(p.y, toY);
        stems.push_back({p.x - p.r, top, 2 * p.r, std::abs(toY - p.y)});
    }
    return stems;
}

void glow(Canvas& c, double cx, double cy, double r, Color color, double coreAlpha, double midAt,
          double midAlpha) {
    c.circle(cx, cy, r);
    c.fillRadial(cx, cy, 0, cx, cy, r,
                 {{0.0, color.withAlpha(coreAlpha)},
                  {midAt, color.withAlpha(midAlpha)},
                  {1.0, color.withAlpha(0.0)}});
}

void sparkle(Canvas& c, double cx, double cy, double r, Color color) {
    cairo_t* cr = c.cr();
    // The control points sit close to the centre, which pulls the sides inwards. For r = 10 each
    // side passes about 2.3 points from the centre on both axes.
    const double waist = r * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + waist * 0.3, cy - waist, cx + waist, cy - waist * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + waist, cy + waist * 0.3, cx + waist * 0.3, cy + waist, cx, cy + r);
    cairo_curve_to(cr, cx - waist * 0.3, cy + waist, cx - waist, cy + waist * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - waist, cy - waist * 0.3, cx - waist * 0.3, cy - waist, cx, cy - r);
    cairo_close_path(cr);
    c.fill(color);
}

}  // namespace assetgen::art::run
